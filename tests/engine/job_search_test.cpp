// Level 3 ("Maximum"): the whole-job search finds layouts the sheet-by-sheet levels miss, keeps
// every rule of the placement, never does worse than level 2, repeats itself in the
// deterministic mode and keeps its best layout when stopped.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <map>
#include <random>

#include "engine/calc_thread.h"
#include "engine/job_search.h"
#include "engine_fixtures.h"

namespace kelvara {
namespace {

using test::Problem;

// Runs level 3 on the problem; false when a stop ended it.
bool Search(LayoutSlot& slot, const CalculationSettings& settings, std::uint32_t seed,
            const std::atomic<bool>* stop = nullptr, std::function<void(int)> best = {}) {
  RandomSource random(seed);
  JobSearch search(slot, settings, random);
  search.Terminated = stop;
  search.ReportBest = std::move(best);
  return search.Run();
}

CalculationSettings Deterministic(CalculationSettings s, double seconds) {
  s.CalcLevel = kCalcLevelMaximum;
  s.Deterministic = true;
  s.TimeLimit = seconds;
  return s;
}

// n sheets of w x h cut into pieces by random guillotine cuts: the parts tile exactly n sheets.
Problem TiledProblem(std::uint32_t seed, int n, int w, int h, int minSide) {
  std::mt19937 g(seed);
  Problem p;
  p.Sheet(w, h, n + 3);
  std::vector<std::pair<int, int>> pieces;
  std::function<void(int, int)> cut = [&](int x, int y) {
    const bool alongX = x >= y ? g() % 4 != 0 : g() % 4 == 0;
    const int side = alongX ? x : y;
    if (side < 2 * minSide || (x * y < 4 * minSide * minSide && g() % 2)) {
      pieces.emplace_back(x, y);
      return;
    }
    const int at = minSide + static_cast<int>(g() % static_cast<unsigned>(side - 2 * minSide + 1));
    if (alongX) {
      cut(at, y);
      cut(x - at, y);
    } else {
      cut(x, at);
      cut(x, y - at);
    }
  };
  for (int s = 0; s < n; ++s) cut(w, h);
  for (auto [x, y] : pieces) p.Part(x, y, 1, 1);
  return p;
}

TEST(JobSearch, FindsTheExactTilingThatLevelTwoMisses) {
  // Jobs of 10 to 17 parts that tile 2 to 4 sheets exactly, chosen so that level 2 needs a
  // sheet more.
  struct Case {
    std::uint32_t seed;
    int sheets;
  };
  const Case cases[] = {{3, 2}, {55, 3}, {35, 4}};
  for (const Case& c : cases) {
    Problem p = TiledProblem(c.seed, c.sheets, 1000, 600, 220);
    LayoutSlot perfect = p.Build();
    CalculationSettings level2 = p.settings;
    level2.CalcLevel = 2;
    test::Calculate(perfect, level2, 5);
    ASSERT_GT(SheetsCut(perfect), c.sheets) << "seed " << c.seed << ": level 2 finds it already";

    LayoutSlot best = p.Build();
    EXPECT_TRUE(Search(best, Deterministic(p.settings, 3), 5));
    EXPECT_EQ(SheetsCut(best), c.sheets) << "seed " << c.seed;
    EXPECT_EQ(test::CheckInvariants(best, 1), "");
    EXPECT_EQ(test::CheckGeometry(best, p.settings.MaterialKW), "");
  }
}

// Random jobs over the rules: saw widths, trims, minimal offcuts, the three rotation rules,
// first cut directions, sheet rows with priorities, indents, repetitions of sheets.
Problem RandomProblem(std::mt19937& g) {
  auto pick = [&](int n) { return static_cast<int>(g() % n); };
  auto range = [&](int lo, int hi) { return lo + pick(hi - lo + 1); };
  Problem p;
  p.materialCount = 2;
  const float kws[] = {0, 3.2f, 4.4f};
  const float offcuts[] = {0, 10, 50};
  p.settings.FirstCutDirection = pick(3);
  p.settings.MinimalOffcut = offcuts[pick(3)];
  p.settings.MaterialKW = {kws[pick(3)], kws[pick(3)]};
  p.jointStart = static_cast<std::uint8_t>(pick(2));
  if (pick(4) == 0) p.indent = 2.5f;
  const int materials = 1 + pick(2);
  for (int m = 0; m < materials; ++m) {
    for (int r = 0, rows = 1 + pick(2); r < rows; ++r)
      p.Sheet(range(600, 2800), range(500, 2070), range(2, 8), m, pick(2) * 10.0, pick(3));
    for (int r = 0, rows = 2 + pick(8); r < rows; ++r) {
      const int rotation = pick(4) == 0 ? 2 : pick(3) == 0 ? 0 : 1;
      PartRow& row = p.Part(range(60, 900), range(60, 700), range(1, 8), rotation, m);
      row.SetZ = pick(6) == 0;
    }
  }
  return p;
}

// Empty when the sheets cut of every sheet row come before its other copies, as the
// sheet-by-sheet levels leave them.
std::string UsedCopiesFirst(const LayoutSlot& slot) {
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    const std::vector<List>& sheets = slot.LayoutSheets[m];
    std::map<int, bool> seenUncut;  // by row NC
    for (const List& s : sheets) {
      const bool cut = s.PlacedCount > 0 || (s.CopyOf >= 0 && sheets[s.CopyOf].PlacedCount > 0);
      if (!cut) seenUncut[s.NC] = true;
      else if (seenUncut[s.NC]) return "material " + std::to_string(m) + " row " + std::to_string(s.NC);
    }
  }
  return {};
}

TEST(JobSearch, KeepsEveryRuleAndIsNeverWorseThanLevelTwo) {
  std::mt19937 g(4242);
  for (int job = 0; job < 25; ++job) {
    Problem p = RandomProblem(g);
    const std::uint32_t seed = g();
    LayoutSlot perfect = p.Build();
    CalculationSettings level2 = p.settings;
    level2.CalcLevel = 2;
    test::Calculate(perfect, level2, seed);

    LayoutSlot best = p.Build();
    ASSERT_TRUE(Search(best, Deterministic(p.settings, 0.3), seed));
    ASSERT_EQ(test::CheckInvariants(best, p.materialCount), "") << "job " << job;
    ASSERT_EQ(test::CheckGeometry(best, p.settings.MaterialKW), "") << "job " << job;
    EXPECT_EQ(UsedCopiesFirst(perfect), "") << "job " << job << " level 2";
    EXPECT_EQ(UsedCopiesFirst(best), "") << "job " << job;
    for (int m = 0; m < p.materialCount; ++m) {
      if (!best.Active(m)) continue;
      const MaterialScore a = ScoreMaterial(best, m), b = ScoreMaterial(perfect, m);
      EXPECT_LE(a.unplaced, b.unplaced) << "job " << job;
      if (a.unplaced == b.unplaced) {
        EXPECT_LE(a.sheets, b.sheets) << "job " << job;
      }
    }
  }
}

TEST(SheetRepack, MovesKeepEveryRuleAndNeverAddASheet) {
  // Moves on the level 2 layouts of random jobs (joint rotation, trims, indents, several sheet
  // rows) and of exact tilings: every layout passes the checks, the sheets cut never grow, and
  // moves save sheets on the tilings.
  std::mt19937 g(99);
  int saved = 0;
  for (int job = 0; job < 15; ++job) {
    Problem p = job < 3 ? TiledProblem(std::array{3u, 55u, 35u}[job], job + 2, 1000, 600, 220) : RandomProblem(g);
    if (job >= 3) p.Part(170, 120, 9, 2, 0);
    LayoutSlot input = p.Build();
    LayoutSlot slot = input;
    CalculationSettings level2 = p.settings;
    level2.CalcLevel = 2;
    test::Calculate(slot, level2, 11);
    for (int m = 0; m < slot.MaterialCount(); ++m) {
      if (!slot.Active(m)) continue;
      SheetRepack repack(input, m, p.settings);
      repack.Start(MaterialLayout{slot.LayoutSheets[m], slot.LayoutDetails[m]});
      const long start = repack.Sheets();
      for (std::uint32_t move = 0; move < 60; ++move) {
        const long before = repack.Sheets();
        ASSERT_TRUE(repack.Move(move * 7919u + job, nullptr));
        ASSERT_LE(repack.Sheets(), before);
        if (move % 20 != 19 && repack.Sheets() == before) continue;
        LayoutSlot checked = slot;
        MaterialLayout layout = repack.Compacted();
        checked.LayoutSheets[m] = std::move(layout.sheets);
        checked.LayoutDetails[m] = std::move(layout.details);
        ASSERT_EQ(test::CheckInvariants(checked, p.materialCount), "") << "job " << job << " move " << move;
        ASSERT_EQ(test::CheckGeometry(checked, p.settings.MaterialKW), "") << "job " << job << " move " << move;
        ASSERT_EQ(UsedCopiesFirst(checked), "") << "job " << job << " move " << move;
        EXPECT_EQ(ScoreMaterial(checked, m).sheets, repack.Sheets());
      }
      saved += start - repack.Sheets();
    }
  }
  EXPECT_GT(saved, 0);
}

TEST(JobSearch, DeterministicModeGivesTheSameLayoutTwice) {
  std::mt19937 g(77);
  Problem p = RandomProblem(g);
  p.Part(150, 130, 7, 2, 0);  // joint rotation as well
  LayoutSlot a = p.Build(), b = p.Build();
  const CalculationSettings s = Deterministic(p.settings, 1);
  RandomSource ra(9), rb(9);
  JobSearch first(a, s, ra), second(b, s, rb);
  first.Run();
  second.Run();
  EXPECT_EQ(first.Rounds(), kSearchChains * kRoundsPerSecond);  // as many rounds as the budget counts
  EXPECT_EQ(second.Rounds(), kSearchChains * kRoundsPerSecond);
  EXPECT_EQ(test::CompareSlots(a, b), "");
}

TEST(JobSearch, StopKeepsTheBestValidLayout) {
  Problem p = TiledProblem(35, 4, 1000, 600, 220);
  LayoutSlot perfect = p.Build();
  CalculationSettings level2 = p.settings;
  level2.CalcLevel = 2;
  test::Calculate(perfect, level2, 3);

  // Stopped as soon as the level 2 layout is in: that layout stays.
  std::atomic<bool> stop{false};
  LayoutSlot stopped = p.Build();
  CalculationSettings s = Deterministic(p.settings, 600);
  EXPECT_FALSE(Search(stopped, s, 3, &stop, [&](int) { stop = true; }));
  EXPECT_EQ(test::CompareSlots(stopped, perfect), "");

  // Stopped at the first improvement: the improved layout stays, whole and sound.
  stop = false;
  int firstBest = -1;
  LayoutSlot improved = p.Build();
  EXPECT_FALSE(Search(improved, s, 3, &stop, [&](int sheets) {
    if (firstBest < 0) firstBest = sheets;
    else if (sheets < firstBest) stop = true;
  }));
  EXPECT_LT(SheetsCut(improved), SheetsCut(perfect));
  EXPECT_EQ(test::CheckInvariants(improved, 1), "");
  EXPECT_EQ(test::CheckGeometry(improved, p.settings.MaterialKW), "");
}

TEST(JobSearch, AreaBoundAndScore) {
  Problem p;
  p.Sheet(1000, 500, 4, 0, 10);  // usable 980 x 480
  p.Part(490, 480, 4);           // exactly two usable areas
  p.Part(10, 10, 1);             // a little more: three
  LayoutSlot slot = p.Build();
  EXPECT_EQ(AreaBound(slot, 0), 3);
  test::Calculate(slot, p.settings, 1);
  const MaterialScore s = ScoreMaterial(slot, 0);
  EXPECT_EQ(s.unplaced, 0);
  EXPECT_EQ(s.sheets, 3);
  EXPECT_FLOAT_EQ(s.largestFree, 1000.0f * 500 - 100);
}

}  // namespace
}  // namespace kelvara
