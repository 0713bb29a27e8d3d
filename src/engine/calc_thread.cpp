/*
 * Connects a calculation job to the layout model. CalculateJob picks the whole-job search or the
 * driver by level, ApplyCalculationResult swaps the finished slot into the model, and MyThread
 * runs a job on its own thread. While it runs, the calculation thread writes only the job's slot
 * and the thread's own fields. Start, Complete and the destructor touch the model on the owning
 * thread, and Complete has an effect only once Finished() is true.
 */
#include "engine/calc_thread.h"

#include <exception>

namespace kelvara {

void MirrorBottomUp(LayoutSlot& slot) {
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    if (!slot.Active(m)) continue;
    const std::vector<List>& sheets = slot.LayoutSheets[m];
    for (Detail& d : slot.LayoutDetails[m]) {
      if (d.Placed != 1 || d.Sheet < 0 || d.Sheet >= static_cast<int>(sheets.size())) continue;
      const List& s = sheets[d.Sheet];
      if (s.CopyOf >= 0) continue;  // parts of a repetition have no position of their own
      // Example: Y 1000, TB 10, TT 20 and a part at PosY 120 with height 100 give 990 - 100 - 100
      // = 790. The part's far edge, 890, lies 100 from the usable end, as its near edge lay 100
      // from the top margin.
      d.PosY = (s.Y - s.TB) - (d.PosY - s.TT) - d.H();
    }
  }
}

int ApplyCalculationResult(LayoutModel& model, std::unique_ptr<LayoutSlot>& result, bool bottomUp) {
  model.SwapIn(model.WriteSlot, result);
  model.ViewSlot = model.WriteSlot;
  LayoutSlot& view = model.View();
  view.ShapeLists = model.ShapeList;
  if (bottomUp) MirrorBottomUp(view);
  model.AdvanceWriteSlot();
  return model.ViewSlot;
}

bool CalculateJob(CalculationJob& job, const std::atomic<bool>* terminated, int& sheetsDone,
                  const std::function<void(int sheetsDone)>& progress, const std::function<void(int bestSheets)>& best) {
  if (job.Settings.CalcLevel == kCalcLevelMaximum) {
    JobSearch search(*job.Slot, job.Settings, job.Random);
    search.Terminated = terminated;
    search.ReportProgress = progress;
    search.ReportBest = best;
    const bool finished = search.Run();
    sheetsDone = search.SheetsDone();
    return finished;
  }
  CalculationDriver driver(*job.Slot, job.Settings, job.Random);
  driver.Terminated = terminated;
  driver.ReportProgress = progress;
  const bool finished = driver.CalculateLayouts();
  sheetsDone = driver.SheetsDone();
  return finished;
}

int CalculateNow(LayoutModel& model, CalculationJob& job, bool bottomUp,
                 const std::function<void(int sheetsDone)>& progress) {
  int done = 0;
  CalculateJob(job, nullptr, done, progress);
  model.SheetsDone = done;
  return ApplyCalculationResult(model, job.Slot, bottomUp);
}

MyThread::MyThread(LayoutModel& model, std::unique_ptr<CalculationJob> job) : model_(model), job_(std::move(job)) {}

MyThread::~MyThread() {
  Terminate();
  WaitFor();
  // Only a thread that was started but never completed leaves the running mark set, so only then
  // is it cleared here.
  if (started_ && !completed_) model_.CalculationRunning = false;
}

void MyThread::Start() {
  if (started_ || !job_) return;
  started_ = true;
  model_.CalculationRunning = true;
  model_.SheetsDone = 0;
  thread_ = std::thread([this] { Execute(); });
}

void MyThread::Execute() {
  try {
    int done = 0;
    ranToEnd_ = CalculateJob(
        *job_, &terminated_, done,
        [this](int d) {
          sheetsDone_.store(d, std::memory_order_relaxed);
          if (OnProgress) OnProgress(d);
        },
        [this](int sheets) {
          if (OnBest) OnBest(sheets);
        });
  } catch (...) {
    // A failure ends the calculation; what was committed stays, and the window says so.
    ranToEnd_ = false;
    failed_ = true;
  }
  // The release pairs with the acquire in Finished(), so a thread that sees Finished() also sees
  // ranToEnd_ and failed_.
  finished_.store(true, std::memory_order_release);
  if (OnTerminate) OnTerminate(*this);
}

void MyThread::WaitFor() {
  // Joining from the calculation thread itself, as code inside OnTerminate would, cannot succeed,
  // so that case returns without waiting.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

int MyThread::Complete(bool bottomUp) {
  if (!Finished() || completed_ || !job_) return -1;
  completed_ = true;
  model_.SheetsDone = SheetsDone();
  const int view = ApplyCalculationResult(model_, job_->Slot, bottomUp);
  model_.CalculationRunning = false;
  return view;
}

}  // namespace kelvara
