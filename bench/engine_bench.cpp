// Speed of the layout engine: single attempts and whole calculations on furniture jobs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/calculation_driver.h"
#include "engine/input_records.h"
#include "engine/job_search.h"
#include "engine/placement.h"

namespace kelvara {
namespace {

// A furniture job: sheets 2800 x 2070 with trims 10, saw width 4.4, minimal offcut 50, 40 part
// rows 100..2000 long and 100..800 wide, rotation allowed, `targetCopies` part copies.
struct FurnitureJob {
  // One sheet row of 400 sheets.
  std::vector<SheetRow> sheets;
  std::vector<PartRow> parts;
  CalculationSettings settings;
  // The copies actually set, summed while the rows are built; this is what the counters report,
  // not `targetCopies`.
  int copies = 0;

  FurnitureJob(int targetCopies, int level) {
    // The fixed seed makes every run build the same job.
    std::mt19937 gen(2024);
    // Inclusive bounds: range(100, 2000) gives lo plus a remainder of 0..1900, so anything from
    // 100 to 2000.
    auto range = [&](int lo, int hi) { return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1)); };
    SheetRow s;
    s.X = 2800;
    s.Y = 2070;
    s.Q = 400;
    s.TL = s.TT = s.TR = s.TB = 10;
    s.NC = 1;
    sheets.push_back(s);
    const int rows = 40;
    for (int r = 0; r < rows; ++r) {
      PartRow p;
      p.X = range(100, 2000);
      p.Y = range(100, 800);
      // Quantities around the mean; the last row makes the total exact.
      const int mean = targetCopies / rows;
      // With 400 copies the mean is 10, so rows 1..39 draw 5..15 each and the last row takes
      // whatever is left, but never less than 1; if the first rows already pass the target, the
      // total ends above it.
      p.Q1 = r + 1 < rows ? range(mean / 2, mean + mean / 2) : std::max(1, targetCopies - copies);
      p.Rotation = 1;
      // Row numbers 1..40.
      p.NC = r + 1;
      copies += static_cast<int>(p.Q1);
      parts.push_back(p);
    }
    settings.CalcLevel = level;
    settings.FirstCutDirection = 0;
    settings.MinimalOffcut = 50;
    settings.MaterialKW = {4.4f};
  }

  // Returns a new input slot on every call, because a calculation writes its results into the slot
  // it is given.
  LayoutSlot Build() const {
    LayoutSlot slot;
    BuildInputSlot(sheets, parts, 1, 0, 0, slot);
    return slot;
  }
};

// Times a single strip layout attempt on one sheet, using 200 random parts and no complete
// calculation.
void BM_LayoutStripsX(benchmark::State& state) {
  // Seed 7 keeps the parts the same from one run to the next.
  std::mt19937 gen(7);
  std::vector<HotPart> parts(200);
  for (int i = 0; i < 200; ++i) {
    HotPart& p = parts[i];
    p.X = static_cast<float>(100 + gen() % 1901);
    p.Y = static_cast<float>(100 + gen() % 701);
    p.Area = p.X * p.Y;
    p.Serial = i;
    p.Record = i;
    // Five consecutive parts share each NC, giving values 1..40.
    p.NC = static_cast<std::uint16_t>(i / 5 + 1);
    p.Rotation = 1;
  }
  List sheet;
  sheet.X = 2800;
  sheet.Y = 2070;
  sheet.UseX = 2780;
  // The usable size is 20 smaller than the sheet on each axis.
  sheet.UseY = 2050;
  sheet.Area = sheet.X * sheet.Y;
  auto engine = std::make_unique<PlacementEngine>();
  // The calls come in this order: room for the parts, then the material, the candidates and the
  // sheet; after that, each attempt starts with EmptyAttempt.
  engine->Allocate(200, 200);
  engine->StartMaterial(4.4f, 50);
  engine->SetCandidates(parts.data(), 200);
  engine->StartSheet(0);
  int fill = 0;
  for (auto _ : state) {
    // Clears the previous attempt with the sheet's area, so each layout starts from an empty
    // sheet.
    engine->EmptyAttempt(sheet.Area);
    engine->LayoutStripsX(sheet, 0, fill);
    // Switches the fill argument between 0 and 1 on each iteration, so both variants are measured.
    fill ^= 1;
    benchmark::DoNotOptimize(engine->AttemptFreeArea);
  }
  // kIsRate divides the iteration count by the elapsed time, giving attempts per second.
  state.counters["attempts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutStripsX);

// range(0) is the level and range(1) the target copies; only driver construction and
// CalculateLayouts fall inside the timing.
void BM_Calculation(benchmark::State& state) {
  const FurnitureJob job(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
  int sheetsUsed = 0, placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LayoutSlot slot = job.Build();
    // A new source with seed 1 on each iteration, so every calculation draws the same numbers.
    RandomSource random(1);
    state.ResumeTiming();
    CalculationDriver driver(slot, job.settings, random);
    driver.CalculateLayouts();
    state.PauseTiming();
    // The counters keep the last iteration's results; with Iterations(1) that is the only
    // iteration.
    sheetsUsed = static_cast<int>(SheetsCut(slot));
    placed = 0;
    // Adds up Placed over every detail of material 0.
    for (const Detail& d : slot.LayoutDetails[0]) placed += d.Placed;
    state.ResumeTiming();
  }
  state.counters["copies"] = job.copies;
  state.counters["placed"] = placed;
  state.counters["sheets"] = sheetsUsed;
}
// Levels 0, 1, 2 ("Fast", "Normal", "Perfect"), any first cut direction, ~400 and ~1000 copies.
BENCHMARK(BM_Calculation)
    ->ArgsProduct({{0, 1, 2}, {400, 1000}})
    ->ArgNames({"level", "copies"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Level 3 ("Maximum") on the furniture jobs with the default budget of 10 s: sheets against
// level 2 and the area bound.
void BM_MaximumSearch(benchmark::State& state) {
  // The job is not const, because its TimeLimit is set before the run.
  FurnitureJob job(static_cast<int>(state.range(0)), kCalcLevelMaximum);
  job.settings.TimeLimit = kDefaultTimeLimit;
  long sheets = 0, perfect = 0, bound = 0;
  int rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LayoutSlot base = job.Build();
    CalculationSettings level2 = job.settings;
    level2.CalcLevel = 2;
    RandomSource baseRandom(1);
    // The level 2 baseline is computed outside the timing, on its own slot and random source, so
    // only JobSearch::Run is measured.
    CalculationDriver(base, level2, baseRandom).CalculateLayouts();
    perfect = SheetsCut(base);
    // The area bound of material 0 in the baseline slot, reported next to the sheet counts.
    bound = AreaBound(base, 0);
    LayoutSlot slot = job.Build();
    RandomSource random(1);
    state.ResumeTiming();
    JobSearch search(slot, job.settings, random);
    search.Run();
    state.PauseTiming();
    sheets = SheetsCut(slot);
    rounds = search.Rounds();
    state.ResumeTiming();
  }
  state.counters["copies"] = job.copies;
  state.counters["rounds"] = rounds;
  state.counters["sheets"] = static_cast<double>(sheets);
  state.counters["perfect"] = static_cast<double>(perfect);
  state.counters["bound"] = static_cast<double>(bound);
}
// The search is limited by time, so a single iteration is enough.
BENCHMARK(BM_MaximumSearch)->Arg(400)->Arg(1000)->ArgNames({"copies"})->Unit(benchmark::kMillisecond)->Iterations(1);

// The large single-material jobs (bench/big_jobs.py writes the same ones as ".tc3" files): part
// rows 100..2000 x 100..800 drawn from a fixed seed, rotation allowed, sheets 2800 x 2070 with
// trims 10, saw width 4.4, minimal offcut 50.
struct BigJob {
  std::vector<SheetRow> sheets;
  std::vector<PartRow> parts;
  CalculationSettings settings;

  // One sheet row of `copies` sheets, or sheetRows rows of one sheet each.
  BigJob(int copies, int partRows, int sheetRows, int level) {
    // A fixed seed, 22, so every run builds the same job.
    std::uint64_t state = 22;
    auto next = [&state] {  // SplitMix64
      state += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = state;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return z ^ (z >> 31);
    };
    auto range = [&](int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); };
    SheetRow s;
    s.X = 2800;
    s.Y = 2070;
    s.TL = s.TT = s.TR = s.TB = 10;
    // If sheetRows is above 0 there are sheetRows rows of one sheet each; otherwise one row holds
    // `copies` sheets, since the loop below runs at least once.
    s.Q = sheetRows > 0 ? 1 : copies;
    for (int r = 0; r < std::max(sheetRows, 1); ++r) {
      s.NC = r + 1;
      sheets.push_back(s);
    }
    for (int r = 0; r < partRows; ++r) {
      PartRow p;
      p.X = range(100, 2000);
      p.Y = range(100, 800);
      // Copies are spread so that the quantities add up to exactly `copies`: with 1000 copies over
      // 400 rows, row 0 gets 2 − 0 = 2 and row 1 gets 5 − 2 = 3. The long long math avoids int
      // overflow, because 100000 × 100000 does not fit in an int.
      p.Q1 = static_cast<long long>(r + 1) * copies / partRows - static_cast<long long>(r) * copies / partRows;
      p.Rotation = 1;
      p.NC = static_cast<long long>(parts.size()) + 1;
      // If there are fewer copies than rows, rows with quantity 0 are dropped, but their sizes are
      // still drawn, so the sequence stays the same. NC counts only the rows that are kept, so it
      // stays consecutive.
      if (p.Q1 > 0) parts.push_back(p);
    }
    settings.CalcLevel = level;
    settings.FirstCutDirection = 0;
    settings.MinimalOffcut = 50;
    settings.MaterialKW = {4.4f};
  }
};

// Arguments: level, part copies, part rows, sheet rows (0: one row of `copies` sheets).
void BM_BigJob(benchmark::State& state) {
  // The level is range(0) but the constructor's last argument.
  const BigJob job(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                   static_cast<int>(state.range(3)), static_cast<int>(state.range(0)));
  int placed = 0, sheetsUsed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LayoutSlot slot;
    BuildInputSlot(job.sheets, job.parts, 1, 0, 0, slot);
    RandomSource random(1);
    state.ResumeTiming();
    CalculationDriver driver(slot, job.settings, random);
    driver.CalculateLayouts();
    state.PauseTiming();
    sheetsUsed = static_cast<int>(SheetsCut(slot));
    placed = 0;
    for (const Detail& d : slot.LayoutDetails[0]) placed += d.Placed;
    state.ResumeTiming();
  }
  state.counters["placed"] = placed;
  state.counters["sheets"] = sheetsUsed;
}
// Wall-clock time in seconds, one run per argument set.
BENCHMARK(BM_BigJob)
    ->ArgNames({"level", "copies", "rows", "sheetrows"})
    ->Args({2, 1000, 400, 0})
    ->Args({2, 4000, 1600, 0})
    ->Args({0, 10000, 10000, 0})
    ->Args({0, 20000, 20000, 0})
    ->Args({0, 100000, 100000, 0})
    ->Args({0, 10000, 10000, 10000})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace kelvara

// Supplies main(), which runs every registered benchmark.
BENCHMARK_MAIN();
