// The calculation thread, its stop and progress, and the completion steps on the model.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "engine/calc_thread.h"
#include "engine_fixtures.h"

namespace kelvara {
namespace {

// Builds a job with one sheet row of three 1000 by 800 sheets, trimmed by 10 and numbered 0, and
// one row of ten 450 by 350 parts that may turn. Level 0 and a saw width of 4 keep the run short.
// The default seed of 1 matches the seed the first test uses for its synchronous reference run.
std::unique_ptr<CalculationJob> SmallJob(int sheets = 3, std::uint32_t seed = 1) {
  test::Problem p;
  p.Sheet(1000, 800, sheets, 0, 10);
  p.Part(450, 350, 10, 1);
  auto job = std::make_unique<CalculationJob>();
  *job->Slot = p.Build();
  job->Settings.CalcLevel = 0;
  job->Settings.MaterialKW = {4};
  job->Random = RandomSource(seed);
  return job;
}

// Waits for OnTerminate as a window thread would.
struct Finish {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  // done is set under the lock before the notify, so a Wait that begins after the signal still
  // sees it and returns at once.
  void Signal() {
    std::lock_guard<std::mutex> l(m);
    done = true;
    cv.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> l(m);
    // The predicate covers spurious wakeups and the case where OnTerminate fires before Wait is
    // reached.
    cv.wait(l, [&] { return done; });
  }
};

// The same job is first calculated synchronously with seed 1 into expected. The threaded result,
// once completed into slot 0, must then match it field by field.
TEST(CalcThread, RunsReportsProgressAndCompletesIntoWriteSlot) {
  LayoutModel model;
  auto job = SmallJob();
  LayoutSlot expected = *job->Slot;
  test::Calculate(expected, job->Settings, 1);

  MyThread thread(model, std::move(job));
  std::vector<int> progress;
  Finish finish;
  thread.OnProgress = [&](int done) { progress.push_back(done); };
  thread.OnTerminate = [&](MyThread& t) {
    EXPECT_TRUE(t.Finished());
    finish.Signal();
  };
  thread.Start();
  EXPECT_TRUE(model.CalculationRunning);
  finish.Wait();
  // Before Complete the finished result is not yet in the model's history, so WriteSlot has not
  // moved from 0.
  EXPECT_EQ(model.WriteSlot, 0);
  // The first Complete returns the slot it filled, 0. A second call returns -1 and changes
  // nothing.
  EXPECT_EQ(thread.Complete(false), 0);
  EXPECT_EQ(thread.Complete(false), -1);  // once only
  EXPECT_FALSE(model.CalculationRunning);
  EXPECT_TRUE(thread.RanToEnd());
  EXPECT_EQ(model.ViewSlot, 0);
  EXPECT_EQ(model.WriteSlot, 1);
  EXPECT_EQ(test::CompareSlots(model.Slot(0), expected), "");
  ASSERT_FALSE(progress.empty());
  // Progress counts finished sheets, one report per sheet, each exactly one more than the last.
  // The model's SheetsDone ends equal to the final report.
  for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], static_cast<int>(i) + 1);
  EXPECT_EQ(model.SheetsDone, progress.back());
}

TEST(CalcThread, AFailureEndsTheRunAsFailedAndKeepsWhatWasCommitted) {
  LayoutModel model;
  MyThread thread(model, SmallJob(3));
  Finish finish;
  // Throwing from the progress callback fails the run after the first sheet is committed. The
  // thread still reaches OnTerminate, reports Failed, and Complete keeps sheet 0.
  thread.OnProgress = [](int) { throw std::bad_alloc(); };  // after the first sheet
  thread.OnTerminate = [&](MyThread&) { finish.Signal(); };
  thread.Start();
  finish.Wait();
  EXPECT_TRUE(thread.Failed());
  EXPECT_FALSE(thread.RanToEnd());
  EXPECT_EQ(thread.Complete(false), 0);
  EXPECT_EQ(model.View().LayoutSheets[0][0].Used, 1);
  EXPECT_FALSE(model.CalculationRunning);
}

TEST(CalcThread, StopEndsAtTheNextTestPointAndCompletesWhatWasCommitted) {
  LayoutModel model;
  MyThread thread(model, SmallJob(3));
  Finish finish;
  // Terminate is called from inside the progress report. The run ends at the driver's next stop
  // test: sheet 0 stays committed and sheet 2 is never laid out.
  thread.OnProgress = [&](int) { thread.Terminate(); };  // stop after the first sheet
  thread.OnTerminate = [&](MyThread&) { finish.Signal(); };
  thread.Start();
  finish.Wait();
  EXPECT_FALSE(thread.RanToEnd());
  EXPECT_EQ(thread.Complete(false), 0);
  const auto& sheets = model.View().LayoutSheets[0];
  EXPECT_EQ(sheets[0].Used, 1);
  EXPECT_EQ(sheets[2].Used, 0);
  EXPECT_EQ(test::CheckInvariants(model.View(), 1), "");
}

// Fifty sheets, thirty part rows and level 2 give a run that is long enough to still be going when
// the scope closes. The destructor must stop and join it, leave CalculationRunning false and
// complete nothing into the model.
TEST(CalcThread, DestroyingARunningThreadStopsAndJoinsIt) {
  LayoutModel model;
  {
    test::Problem p;
    p.Sheet(2800, 2070, 50, 0, 10);
    for (int r = 0; r < 30; ++r) p.Part(100 + 37 * r, 100 + 23 * r, 10, 1);
    auto job = std::make_unique<CalculationJob>();
    *job->Slot = p.Build();
    job->Settings.CalcLevel = 2;
    job->Settings.MaterialKW = {4.4f};
    MyThread thread(model, std::move(job));
    thread.Start();
  }
  EXPECT_FALSE(model.CalculationRunning);
  EXPECT_TRUE(model.View().LayoutSheets.empty());  // nothing was completed into the model
}

// Runs 0 to 99 fill slots 0 to 99. From run 100 on, each run is written into slot 100, so after
// 103 runs slot 99 holds note "99" and slot 100 holds the last run's "102".
TEST(Completion, HistoryFillsSlotsUpTo100AndThenRefillsSlot100) {
  LayoutModel model;
  for (int run = 0; run < 103; ++run) {
    auto job = SmallJob(1);
    job->Slot->LayoutSheets[0][0].Note = std::to_string(run);
    EXPECT_EQ(CalculateNow(model, *job, false), std::min(run, 100));
  }
  EXPECT_EQ(model.WriteSlot, 100);
  EXPECT_EQ(model.ViewSlot, 100);
  EXPECT_EQ(model.Slot(99).LayoutSheets[0][0].Note, "99");
  EXPECT_EQ(model.Slot(100).LayoutSheets[0][0].Note, "102");
}

// The slot on view, 100, holds an old result of 7 sheets. The run must not touch it until
// Complete, which puts in the new 3-sheet result and leaves WriteSlot at 100.
TEST(Completion, TheSlotOnViewIsReplacedOnlyWhenTheNewResultIsComplete) {
  LayoutModel model;
  model.WriteSlot = model.ViewSlot = 100;
  model.Slot(100).Reset(1);
  model.Slot(100).LayoutSheets[0].resize(7);
  MyThread thread(model, SmallJob(3));
  Finish finish;
  thread.OnProgress = [&](int) {
    // While the calculation runs, the slot on view still holds the old result.
    EXPECT_EQ(model.Slot(100).LayoutSheets[0].size(), 7u);
  };
  thread.OnTerminate = [&](MyThread&) { finish.Signal(); };
  thread.Start();
  finish.Wait();
  EXPECT_EQ(model.Slot(100).LayoutSheets[0].size(), 7u);
  thread.Complete(false);
  EXPECT_EQ(model.Slot(100).LayoutSheets[0].size(), 3u);
  EXPECT_EQ(model.WriteSlot, 100);
}

// The top job goes into slot 0, and the mirrored job with the same seed goes into slot 1. For a
// laid-out sheet the Y position is reflected inside the trims: with Y 800, TT and TB 10, a part of
// height 350 at PosY 10 moves to 790 - 0 - 350 = 440.
TEST(Completion, CopiesTheShapeListAndMirrorsBottomUp) {
  LayoutModel model;
  model.ShapeList.push_back(ShapeRecord{});
  model.ShapeList.back().Id = 42;
  auto top = SmallJob(3);
  auto bottom = SmallJob(3);
  CalculateNow(model, *top, false);
  CalculateNow(model, *bottom, true);
  ASSERT_EQ(model.Slot(1).ShapeLists.size(), 1u);
  EXPECT_EQ(model.Slot(1).ShapeLists[0].Id, 42);
  const auto& a = model.Slot(0);
  const auto& b = model.Slot(1);
  int mirrored = 0;
  for (std::size_t i = 0; i < a.LayoutDetails[0].size(); ++i) {
    const Detail& d = a.LayoutDetails[0][i];
    const Detail& e = b.LayoutDetails[0][i];
    if (d.Placed == 0) continue;
    const List& s = a.LayoutSheets[0][d.Sheet];
    EXPECT_EQ(e.PosX, d.PosX);
    if (s.CopyOf >= 0) {
      EXPECT_EQ(e.PosY, d.PosY);  // no position of its own: left as it is
      continue;
    }
    EXPECT_FLOAT_EQ(e.PosY, (s.Y - s.TB) - (d.PosY - s.TT) - d.H());
    ++mirrored;
  }
  EXPECT_GT(mirrored, 0);
  EXPECT_EQ(test::CheckGeometry(b, {4}), "");
}

// A range of one record, 0 to 0, must be left alone. With forty equal keys only the set of serials
// is checked, not their order, since the sort makes no promise of stability.
TEST(SortDetails, OneRecordAndAllEqualKeys) {
  std::vector<Detail> one(1);
  one[0].Serial = 9;
  SortDetails(one, 0, 0, kKeyX);
  EXPECT_EQ(one[0].Serial, 9);
  std::vector<Detail> same(40);
  for (int i = 0; i < 40; ++i) {
    same[i].Serial = i;
    same[i].X = 5;
  }
  SortDetails(same, 0, 39, kKeyX);
  std::vector<int> serials;
  for (const Detail& d : same) serials.push_back(d.Serial);
  std::sort(serials.begin(), serials.end());
  for (int i = 0; i < 40; ++i) EXPECT_EQ(serials[i], i);
}

// Sorting 5 to 24 by NC must leave records 0 to 4 and 25 to 29 where they were. Sheet and PosY
// include -1, the value of unplaced parts, so negative keys are sorted too.
TEST(SortDetails, EveryKeyAscendingWithinTheRange) {
  std::vector<Detail> d(30);
  for (int i = 0; i < 30; ++i) {
    d[i].X = float((i * 7) % 11);
    d[i].NC = static_cast<std::uint16_t>((i * 5) % 13);
    d[i].Sheet = (i * 3) % 7 - 1;
    d[i].PosY = float((i * 11) % 17) - 1;
  }
  const std::vector<Detail> before = d;
  SortDetails(d, 5, 24, kKeyNC);
  for (int i = 6; i <= 24; ++i) EXPECT_LE(d[i - 1].NC, d[i].NC);
  for (int i : {0, 4, 25, 29}) EXPECT_EQ(d[i].X, before[i].X);
  SortDetails(d, 0, 29, kKeySheet);
  for (int i = 1; i < 30; ++i) EXPECT_LE(d[i - 1].Sheet, d[i].Sheet);
  SortDetails(d, 0, 29, kKeyPosY);
  for (int i = 1; i < 30; ++i) EXPECT_LE(d[i - 1].PosY, d[i].PosY);
}

}  // namespace
}  // namespace kelvara
