// The driver: repetitions, stop points, sheet priority, part orders and progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <random>

#include "engine/calculation_driver.h"
#include "engine/quick_sort.h"
#include "engine_fixtures.h"
#include "model/job_limits.h"

namespace kelvara {
namespace {

using test::Calculate;
using test::Problem;

// Builds settings for one material: the calculation level, the first cut direction, the minimal
// offcut and that material's saw width.
CalculationSettings Settings(int level, int direction = 0, float mo = 0, float kw = 0) {
  CalculationSettings s;
  s.CalcLevel = level;
  s.FirstCutDirection = direction;
  s.MinimalOffcut = mo;
  s.MaterialKW = {kw};
  return s;
}

// Counts the part records of material 0 assigned to the given sheet index, whether or not they
// carry positions.
int PartsOn(const LayoutSlot& slot, int sheet) {
  return static_cast<int>(std::count_if(slot.LayoutDetails[0].begin(), slot.LayoutDetails[0].end(),
                                        [&](const Detail& d) { return d.Sheet == sheet; }));
}

// Four 300 by 300 parts fit on sheet 0, so sheet 1 stays empty and sheets 2 to 4 become
// repetitions of that empty sheet. An empty sheet's Copies counts only its repetitions (3 here),
// while a laid-out sheet counts itself as well.
TEST(Repetitions, FiveIdenticalSheetsWhosePartsFitOnTheFirst) {
  Problem p;
  p.Sheet(1000, 1000, 5);
  p.Part(300, 300, 4);
  LayoutSlot slot = p.Build();
  Calculate(slot, Settings(0), 1);
  const auto& s = slot.LayoutSheets[0];
  EXPECT_EQ(s[0].Copies, 1);
  EXPECT_EQ(s[0].PlacedCount, 4);
  EXPECT_EQ(s[1].Used, 0);
  EXPECT_EQ(s[1].PlacedCount, 0);
  EXPECT_EQ(s[1].Copies, 3);
  for (int k = 2; k < 5; ++k) {
    EXPECT_EQ(s[k].CopyOf, 1) << k;
    EXPECT_EQ(s[k].Used, 1) << k;
    EXPECT_EQ(PartsOn(slot, k), 0) << k;
  }
  EXPECT_EQ(test::CheckInvariants(slot, 1), "");
}

// Twelve fixed 500 by 500 parts fit four to a sheet. Sheet 0 is laid out once with Copies 3, and
// sheets 1 and 2 repeat it, each holding four parts without positions. Sheet 3 stays empty with 6
// repetitions. Progress is reported for every sheet, repetitions included: 10 reports.
TEST(Repetitions, TenCopiesWithThreeTimesWhatTheFirstSheetTakes) {
  Problem p;
  p.Sheet(1000, 1000, 10);
  p.Part(500, 500, 12, 0);
  LayoutSlot slot = p.Build();
  int reports = 0, last = 0;
  RandomSource random(3);
  CalculationSettings settings = Settings(1);
  CalculationDriver driver(slot, settings, random);
  driver.ReportProgress = [&](int done) {
    ++reports;
    EXPECT_EQ(done, last + 1);
    last = done;
  };
  EXPECT_TRUE(driver.CalculateLayouts());
  const auto& s = slot.LayoutSheets[0];
  EXPECT_EQ(s[0].PlacedCount, 4);
  EXPECT_EQ(s[0].Copies, 3);
  EXPECT_EQ(s[1].CopyOf, 0);
  EXPECT_EQ(s[2].CopyOf, 0);
  EXPECT_EQ(PartsOn(slot, 1), 4);
  EXPECT_EQ(PartsOn(slot, 2), 4);
  EXPECT_EQ(s[3].Used, 0);
  EXPECT_EQ(s[3].Copies, 6);
  for (int k = 4; k < 10; ++k) EXPECT_EQ(s[k].CopyOf, 3) << k;
  EXPECT_EQ(reports, 10);
  EXPECT_EQ(driver.SheetsDone(), 10);
  EXPECT_EQ(test::CheckInvariants(slot, 1), "");
}

// A turned 990 by 480 part leaves a strip 120 high, in which three 300 by 100 parts fit across the
// 1000 width. All three sheets therefore hold the same layout, and every part, including those on
// repetitions, must carry the orientation of its twin.
TEST(Repetitions, PartsOfARepetitionLieAsTheirTwinsOnTheRepeatedSheet) {
  Problem p;
  p.Sheet(1000, 600, 3);
  p.Part(480, 990, 3, 1);  // fits only turned, one to a sheet
  p.Part(300, 100, 9, 0);  // never turns; three fit in the strip below the turned one
  for (int level : {0, 1}) {
    LayoutSlot slot = p.Build();
    Calculate(slot, Settings(level), 5);
    const auto& s = slot.LayoutSheets[0];
    ASSERT_EQ(s[0].Copies, 3) << level;
    for (const Detail& d : slot.LayoutDetails[0]) {
      EXPECT_EQ(d.Placed, 1);
      EXPECT_EQ(d.Rotated, d.NC == 1 ? 1 : 0) << "sheet " << d.Sheet << ", row " << d.NC << ", level " << level;
    }
  }
}

// No part fits either sheet row. Each row's first sheet stays empty and the rest repeat it: sheet
// 0 has Copies 2 for sheets 1 and 2, and sheet 3 has Copies 1 for sheet 4.
TEST(Repetitions, PartsLargerThanEverySheetStayUnplaced) {
  Problem p;
  p.Sheet(1000, 500, 3);
  p.Sheet(800, 800, 2);
  p.Part(1200, 900, 5, 1);
  LayoutSlot slot = p.Build();
  Calculate(slot, Settings(1), 1);
  const auto& s = slot.LayoutSheets[0];
  EXPECT_EQ(s[0].Used, 0);
  EXPECT_EQ(s[0].Copies, 2);
  EXPECT_EQ(s[1].CopyOf, 0);
  EXPECT_EQ(s[2].CopyOf, 0);
  EXPECT_EQ(s[3].Copies, 1);
  EXPECT_EQ(s[4].CopyOf, 3);
  for (const Detail& d : slot.LayoutDetails[0]) EXPECT_EQ(d.Placed, 0);
  EXPECT_EQ(test::CheckInvariants(slot, 1), "");
}

// The smallest parts the table checks let through beside huge sheets are laid out, whole and
// apart: the single-precision areas and positions still tell them from the sheet.
TEST(HugeSheets, SmallestPartsTheChecksAcceptAreLaidOut) {
  // For each sheet side, the loop finds the smallest whole square side that PartKeptBesideSheet
  // accepts. Twenty such parts and two 600 by 400 parts must then all be placed without overlap at
  // zero saw width.
  for (double side : {5000.0, 20000.0, 100000.0}) {
    double s = 1;
    while (!PartKeptBesideSheet(s, s, side * side, side)) s += 1;
    Problem p;
    p.Sheet(side, side, 1);
    p.Part(s, s, 20, 0);
    p.Part(600, 400, 2, 0);
    LayoutSlot slot = p.Build();
    Calculate(slot, Settings(1), 1);
    for (const Detail& d : slot.LayoutDetails[0]) EXPECT_EQ(d.Placed, 1) << side << " part " << d.X;
    EXPECT_EQ(test::CheckGeometry(slot, {0.0f}), "") << side;
  }
  // A 1 by 1 part beside a 5000 by 5000 sheet is below what the check accepts.
  EXPECT_FALSE(PartKeptBesideSheet(1, 1, 5000.0 * 5000.0, 5000));
}

// Row 1 is placed by neither pass, row 2 only as it is, and row 3 only turned. A part with
// Rotation 0 must never end up Rotated.
TEST(Orientation, FixedPartsKeepTheirOrientationOnBothPasses) {
  Problem p;
  p.Sheet(1000, 2000, 2);
  p.Part(1500, 300, 1, 0);  // longer than the usable length; fits only turned: never placed
  p.Part(900, 1800, 1, 0);  // fits only as it is
  p.Part(1800, 90, 1, 1);   // may turn
  LayoutSlot slot = p.Build();
  Calculate(slot, Settings(0), 1);
  for (const Detail& d : slot.LayoutDetails[0]) {
    const int expectedPlaced = d.NC == 1 ? 0 : 1;
    EXPECT_EQ(d.Placed, expectedPlaced) << d.NC;
    if (d.NC == 3) {
      EXPECT_EQ(d.Placed, 1);
      EXPECT_EQ(d.Rotated, 1);
    }
    if (d.Rotation == 0) {
      EXPECT_EQ(d.Rotated, 0);
    }
  }
  EXPECT_EQ(test::CheckGeometry(slot, {0}), "");
}

// Equal sizes in two separate sheet rows do not make a repetition, because a repetition must come
// from the same row. The second sheet is laid out on its own with its four parts.
TEST(Repetitions, TwoRowsOfEqualSizeDoNotRepeatEachOther) {
  Problem p;
  p.Sheet(1000, 1000, 1);
  p.Sheet(1000, 1000, 1);
  p.Part(500, 500, 8, 0);
  LayoutSlot slot = p.Build();
  Calculate(slot, Settings(0), 1);
  EXPECT_EQ(slot.LayoutSheets[0][1].CopyOf, -1);
  EXPECT_EQ(slot.LayoutSheets[0][1].PlacedCount, 4);
}

// A job of three sheets that needs all of them.
Problem ThreeSheetJob() {
  Problem p;
  p.Sheet(1000, 1000, 1);
  p.Sheet(1000, 900, 1);
  p.Sheet(1000, 800, 1);
  p.Part(450, 450, 9, 1);
  return p;
}

// The stop is raised at order 3 of pass 0 on sheet 1. No further order may start, and sheet 1 must
// be left unused, untransposed and without parts, so only sheet 0 counts as done.
TEST(Stop, DuringPassZeroLeavesTheSheetUncommitted) {
  LayoutSlot slot = ThreeSheetJob().Build();
  std::atomic<bool> stop{false};
  RandomSource random(1);
  CalculationSettings settings = Settings(0);
  CalculationDriver driver(slot, settings, random);
  driver.Terminated = &stop;
  int ordersAfterStop = 0;
  driver.OnOrder = [&](int, int sheet, int pass, int order) {
    if (stop) ++ordersAfterStop;
    if (sheet == 1 && pass == 0 && order == 3) stop = true;
  };
  EXPECT_FALSE(driver.CalculateLayouts());
  EXPECT_EQ(ordersAfterStop, 0);
  const auto& s = slot.LayoutSheets[0];
  EXPECT_EQ(s[0].Used, 1);
  EXPECT_EQ(s[1].Used, 0);
  EXPECT_EQ(s[1].PlacedCount, 0);
  EXPECT_EQ(s[1].Transposed, 0);
  EXPECT_EQ(s[2].Used, 0);
  EXPECT_EQ(PartsOn(slot, 1), 0);
  EXPECT_EQ(driver.SheetsDone(), 1);
  EXPECT_EQ(test::CheckInvariants(slot, 1), "");
}

// A stop raised during pass 1 is not honoured until the pass ends. Orders 3 to 7 of level 0 still
// run, then sheet 1 is committed and turned back, making two sheets done.
TEST(Stop, DuringPassOneFinishesAndCommitsTheSheet) {
  LayoutSlot slot = ThreeSheetJob().Build();
  std::atomic<bool> stop{false};
  RandomSource random(1);
  CalculationSettings settings = Settings(0);
  CalculationDriver driver(slot, settings, random);
  driver.Terminated = &stop;
  int ordersAfterStop = 0;
  driver.OnOrder = [&](int, int sheet, int pass, int order) {
    if (stop) ++ordersAfterStop;
    if (sheet == 1 && pass == 1 && order == 2) stop = true;
  };
  EXPECT_FALSE(driver.CalculateLayouts());
  EXPECT_EQ(ordersAfterStop, 5);  // orders 3..7 of pass 1
  const auto& s = slot.LayoutSheets[0];
  EXPECT_EQ(s[1].Used, 1);
  EXPECT_GT(s[1].PlacedCount, 0);
  EXPECT_EQ(s[1].Transposed, 0);
  EXPECT_EQ(s[2].Used, 0);
  EXPECT_EQ(driver.SheetsDone(), 2);
  EXPECT_EQ(test::CheckInvariants(slot, 1), "");
  EXPECT_EQ(test::CheckGeometry(slot, settings.MaterialKW), "");
}

// With the flag already set, the driver returns false before laying out any sheet.
TEST(Stop, BeforeTheFirstSheetPlacesNothing) {
  LayoutSlot slot = ThreeSheetJob().Build();
  std::atomic<bool> stop{true};
  RandomSource random(1);
  CalculationSettings settings = Settings(0);
  CalculationDriver driver(slot, settings, random);
  driver.Terminated = &stop;
  EXPECT_FALSE(driver.CalculateLayouts());
  for (const Detail& d : slot.LayoutDetails[0]) EXPECT_EQ(d.Placed, 0);
}

TEST(SheetPriority, HigherPriorityFirstEqualOnesInTableOrder) {
  std::vector<List> sheets(5);
  const int prt[] = {0, 5, 5, 9, 0};
  for (int i = 0; i < 5; ++i) sheets[i].PRT = static_cast<std::uint8_t>(prt[i]);
  // PRT values 0, 5, 5, 9 and 0 give the order 3, then 1 and 2 in table order, then 0 and 4.
  EXPECT_EQ(SheetVisitOrder(sheets), (std::vector<int>{3, 1, 2, 0, 4}));

  Problem p;
  p.Sheet(1000, 1000, 1, 0, 0, 0);
  p.Sheet(1000, 1000, 1, 0, 0, 2);
  p.Part(500, 500, 4, 0);
  LayoutSlot slot = p.Build();
  Calculate(slot, Settings(0), 1);
  EXPECT_EQ(slot.LayoutSheets[0][1].PlacedCount, 4);
  EXPECT_EQ(slot.LayoutSheets[0][0].Used, 0);
  // The higher-priority second sheet takes all four parts. The parts' Sheet field still holds its
  // record index 1, not its place in the visit order.
  EXPECT_EQ(PartsOn(slot, 1), 4);  // sheet indexes stay record indexes
}

// At level 0, seeds 1 and 99 must give identical slots, because the fast level draws nothing from
// the random source.
TEST(Levels, FastLevelDependsOnlyOnTheTableOrder) {
  Problem p;
  p.Sheet(2800, 2070, 20, 0, 10);
  p.Part(720, 560, 6, 1);
  p.Part(1200, 400, 9, 1);
  p.Part(600, 300, 11, 0);
  p.Part(2000, 100, 3, 1);
  p.settings = Settings(0, 0, 50, 4.4f);
  LayoutSlot a = p.Build(), b = p.Build();
  Calculate(a, p.settings, 1);
  Calculate(b, p.settings, 99);
  EXPECT_EQ(test::CompareSlots(a, b), "");
}

TEST(Levels, OrdersPerSheet) {
  EXPECT_EQ(OrdersForLevel(0), 7);
  EXPECT_EQ(OrdersForLevel(1), 50);
  EXPECT_EQ(OrdersForLevel(2), 150);
  for (int level = 0; level < 3; ++level) {
    for (int direction = 0; direction < 3; ++direction) {
      Problem p;
      p.Sheet(1000, 1000, 1);
      p.Part(300, 300, 1);
      LayoutSlot slot = p.Build();
      RandomSource random(1);
      CalculationSettings settings = Settings(level, direction);
      CalculationDriver driver(slot, settings, random);
      int orders = 0;
      driver.OnOrder = [&](int, int, int, int) { ++orders; };
      driver.CalculateLayouts();
      // Every sheet is laid out in two passes, so one sheet costs twice the level's order count,
      // whatever the first cut direction.
      EXPECT_EQ(orders, 2 * OrdersForLevel(level));
    }
  }
}

// Matching serials at every position shows SortDetails makes the same exchanges as HoareQuickSort
// on the compact records, ties included. Being sorted alone would not show that. The key cycles
// through X, Y, Area and NC.
TEST(PartOrders, CompactSortGivesTheOrderOfSortDetails) {
  std::mt19937 gen(11);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(gen() % 60);
    std::vector<Detail> records(n);
    std::vector<HotPart> hot(n);
    for (int i = 0; i < n; ++i) {
      Detail& d = records[i];
      d.X = float(100 + gen() % 5 * 100);  // few distinct keys: many ties
      d.Y = float(100 + gen() % 3 * 50);
      d.Area = d.X * d.Y;
      d.NC = static_cast<std::uint16_t>(1 + gen() % 4);
      d.Serial = i;
      hot[i] = HotPart{d.X, d.Y, d.Area, d.Serial, i, d.NC, 0, 0};
    }
    const int key = std::array<int, 4>{kKeyX, kKeyY, kKeyArea, kKeyNC}[round % 4];
    SortDetails(records, 0, n - 1, key);
    if (n > 1)
      HoareQuickSort(hot.data(), 0, n - 1, [key](const HotPart& p) {
        return key == kKeyX ? double(p.X) : key == kKeyY ? double(p.Y) : key == kKeyArea ? double(p.Area) : double(p.NC);
      });
    for (int i = 0; i < n; ++i) ASSERT_EQ(records[i].Serial, hot[i].Serial) << round << " at " << i;
  }
}

// The block-wise sort makes the exchanges of the literal one: long and short ranges, few and many
// distinct keys, sorted and reversed input, and keys that compare oddly (NaN, -0 and +0).
TEST(PartOrders, KeyedSortExchangesAsTheLiteralSort) {
  // Comparing each position's original index proves the keyed sort exchanges exactly as the
  // literal one. Rounds from 300 on use ranges of up to 40000. Rounds with remainder 1 mod 9 plant
  // a NaN, and those with remainder 2 mod 9 mix -0 and +0. Remainders 3 and 4 mod 5 start from
  // sorted and reversed input.
  std::mt19937 gen(23);
  for (int round = 0; round < 400; ++round) {
    const int n = 1 + static_cast<int>(gen() % (round < 300 ? 700 : 40000));
    const int distinct = std::array<int, 4>{2, 40, 2000, 1 << 30}[round % 4];
    std::vector<KeyedValue> a(n);
    for (int i = 0; i < n; ++i) a[i] = KeyedValue{static_cast<float>(gen() % distinct), i};
    if (round % 9 == 1) a[gen() % n].key = std::numeric_limits<float>::quiet_NaN();
    if (round % 9 == 2)
      for (int i = 0; i < n; i += 3) a[i].key = i % 2 ? -0.0f : 0.0f;
    auto literal = [](std::vector<KeyedValue>& v) {
      HoareQuickSort(v.data(), 0, static_cast<int>(v.size()) - 1, [](const KeyedValue& k) { return double(k.key); });
    };
    if (round % 5 == 3) literal(a);  // already sorted, as orders 2, 4 and 6 find it
    if (round % 5 == 4) {
      literal(a);
      std::reverse(a.begin(), a.end());
    }
    std::vector<KeyedValue> b = a;
    literal(a);
    HoareQuickSortKeyed(b.data(), 0, n - 1);
    for (int i = 0; i < n; ++i) ASSERT_EQ(a[i].value, b[i].value) << "round " << round << " at " << i;
  }
}

// Two sources with seed 5 must shuffle alike. The result must hold each serial 0 to 49 exactly
// once and must not be left in order.
TEST(PartOrders, ShuffleIsAPermutationFixedByTheSeed) {
  std::vector<Detail> a(50), b;
  for (int i = 0; i < 50; ++i) a[i].Serial = i;
  b = a;
  RandomSource r1(5), r2(5);
  ShuffleDetails(a, r1);
  ShuffleDetails(b, r2);
  std::vector<int> sa, sb;
  for (int i = 0; i < 50; ++i) {
    sa.push_back(a[i].Serial);
    sb.push_back(b[i].Serial);
  }
  EXPECT_EQ(sa, sb);
  std::vector<int> sorted = sa;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[i], i);
  EXPECT_FALSE(std::is_sorted(sa.begin(), sa.end()));
}

// Trims of 10, 20, 30 and 40 give usable sizes 960 by 440, which the turn exchanges. Only the
// unplaced part that keeps its orientation has X and Y swapped. The part that may rotate and the
// placed part keep their sizes.
TEST(TurnSheet, ExchangesUsableSizesAndTheSizesOfUnplacedFixedParts) {
  List s = test::MakeSheet(1000, 500, 10, 20, 30, 40);
  std::vector<Detail> d(3);
  d[0].X = 100, d[0].Y = 50, d[0].Rotation = 0;
  d[1].X = 100, d[1].Y = 50, d[1].Rotation = 1;
  d[2].X = 100, d[2].Y = 50, d[2].Rotation = 0, d[2].Placed = 1;
  TurnSheet(s, d);
  EXPECT_EQ(s.UseX, 440);
  EXPECT_EQ(s.UseY, 960);
  EXPECT_EQ(s.Transposed, 1);
  EXPECT_EQ(d[0].X, 50);
  EXPECT_EQ(d[1].X, 100);
  EXPECT_EQ(d[2].X, 100);
  TurnSheet(s, d);  // already turned: nothing
  EXPECT_EQ(d[0].X, 50);
  UnturnSheet(s, d);
  EXPECT_EQ(s.UseX, 960);
  EXPECT_EQ(s.Transposed, 0);
  EXPECT_EQ(d[0].X, 100);
}

// CheckGeometry fails if the joint-rotation parts of a material lie in different orientations.
// Twenty seeds vary the random orders and the first cut direction.
TEST(JointRotation, AllJointPartsOfAMaterialLieTheSameWay) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Problem p;
    p.Sheet(1000, 700, 6);
    p.Part(650, 300, 5, 2);
    p.Part(300, 200, 7, 2);
    p.Part(900, 150, 3, 2);
    p.settings = Settings(1, seed % 3, 0, 3);
    LayoutSlot slot = p.Build();
    Calculate(slot, p.settings, seed);
    EXPECT_EQ(test::CheckGeometry(slot, p.settings.MaterialKW), "") << seed;
  }
}

}  // namespace
}  // namespace kelvara

namespace kelvara {
namespace {

// The sequence must equal std::mt19937 for the same seed. Below(n) must stay under n, and Below(0)
// must give 0.
TEST(RandomSource, GivesTheNumbersOfStdMt19937) {
  for (std::uint32_t seed : {0u, 1u, 5489u, 0xdeadbeefu}) {
    RandomSource r(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(r.Next(), reference()) << seed << " at " << i;
  }
  RandomSource r(9);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(r.Below(7), 7u);
    EXPECT_EQ(r.Below(0), 0u);
  }
}

}  // namespace
}  // namespace kelvara
