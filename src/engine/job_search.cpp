#include "engine/job_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <thread>

#include "engine/weighted_run.h"

namespace kelvara {
namespace {

using Clock = std::chrono::steady_clock;

// Time kept back from the budget for handing the layout over.
constexpr double kHandOver = 0.05;
// Spread of the random weight of a part row in a round.
constexpr double kNoise = 0.25;
// How strongly a row's weight follows the fill of the sheets it ended on: stronger pushes
// overshoot and leave more last sheets half empty.
constexpr double kPower = 1.0;
// The fill counted for a part that found no sheet.
constexpr double kUnplacedFill = 0.25;
// The weights are averaged over at most this many rounds, so that they keep moving.
constexpr int kMemory = 8;
// Each round also leans towards larger parts by a random power of their area, up to this one.
constexpr double kSizePreference = 0.6;
// The level of the driver in the rounds: "Normal" gave the best totals for the time.
constexpr int kRoundLevel = 1;
// The share of the time after the level 2 layout that the chains spend repacking sheets.
constexpr double kRepackShare = 0.75;
// Repacking moves given to one material before the next one's turn.
constexpr int kMoveBatch = 16;
// Keeps the seeds of the moves apart from those of the rounds.
constexpr std::uint32_t kMoveSalt = 0x40000000u;

bool Better(const MaterialScore& a, const MaterialScore& b) {
  if (a.unplaced != b.unplaced) return a.unplaced < b.unplaced;
  if (a.sheets != b.sheets) return a.sheets < b.sheets;
  return a.largestFree > b.largestFree;
}

bool SameScore(const MaterialScore& a, const MaterialScore& b) {
  return a.unplaced == b.unplaced && a.sheets == b.sheets && a.largestFree == b.largestFree;
}

// The sheet whose layout a sheet carries: itself, or the template it repeats.
int TemplateOf(const std::vector<List>& sheets, int s) {
  if (s < 0 || s >= static_cast<int>(sheets.size())) return -1;
  const int t = sheets[s].CopyOf;
  return t >= 0 && t < static_cast<int>(sheets.size()) ? t : s;
}

}  // namespace

MaterialScore ScoreMaterial(const LayoutSlot& slot, int m) {
  MaterialScore s;
  for (const List& sheet : slot.LayoutSheets[m]) {
    if (sheet.PlacedCount == 0) continue;
    s.sheets += sheet.Copies;
    s.largestFree = std::max(s.largestFree, static_cast<double>(sheet.FreeArea));
  }
  for (const Detail& d : slot.LayoutDetails[m]) s.unplaced += d.Placed ? 0 : 1;
  return s;
}

long AreaBound(const LayoutSlot& slot, int m) {
  double largest = 0;
  for (const List& sheet : slot.LayoutSheets[m])
    largest = std::max(largest, static_cast<double>(sheet.UseX) * sheet.UseY);
  double parts = 0;
  for (const Detail& d : slot.LayoutDetails[m]) parts += static_cast<double>(d.X) * d.Y;
  if (largest <= 0 || parts <= 0) return 0;
  return static_cast<long>(std::ceil(parts / largest - 1e-9));
}

long SheetsCut(const LayoutSlot& slot) {
  long n = 0;
  for (int m = 0; m < slot.MaterialCount(); ++m)
    if (slot.Active(m)) n += ScoreMaterial(slot, m).sheets;
  return n;
}

JobSearch::JobSearch(LayoutSlot& slot, const CalculationSettings& settings, RandomSource& random)
    : slot_(slot), settings_(settings), random_(random) {}

bool JobSearch::AllSettled() const {
  for (int m = 0; m < slot_.MaterialCount(); ++m)
    if (searched_[m] && !Settled(m)) return false;
  return true;
}

long JobSearch::BestTotal() const {
  long n = 0;
  for (int m = 0; m < slot_.MaterialCount(); ++m)
    if (slot_.Active(m)) n += best_[m].score.sheets;
  return n;
}

double JobSearch::CutLengthOf(LayoutSlot& slot, int m) const {
  const double length = settings_.CutLengthOf(slot, m);
  // The layout is handed over as the driver leaves it: the cut lines are built for the view.
  for (List& sheet : slot.LayoutSheets[m]) {
    sheet.Cuts.clear();
    sheet.CutLength = 0;
  }
  return length;
}

bool JobSearch::Run() {
  const Clock::time_point start = Clock::now();
  const int materials = slot_.MaterialCount();
  input_.Reset(materials);
  input_.LayoutSheets = slot_.LayoutSheets;
  input_.LayoutDetails = slot_.LayoutDetails;
  input_.MaterialActive = slot_.MaterialActive;

  // The level 2 layout: the starting point, and the result when nothing better turns up.
  {
    CalculationSettings perfect = settings_;
    perfect.CalcLevel = 2;
    CalculationDriver driver(slot_, perfect, random_);
    driver.Terminated = Terminated;
    driver.ReportProgress = ReportProgress;
    const bool finished = driver.CalculateLayouts();
    sheetsDone_ = driver.SheetsDone();
    if (!finished) return false;
  }

  best_.assign(materials, Best{});
  bound_.assign(materials, 0);
  searched_.assign(materials, 0);
  realArea_.assign(materials, {});
  for (int m = 0; m < materials; ++m) {
    if (!slot_.Active(m) || slot_.LayoutSheets[m].empty() || slot_.LayoutDetails[m].empty()) continue;
    best_[m].score = ScoreMaterial(slot_, m);
    bound_[m] = AreaBound(slot_, m);
    searched_[m] = Settled(m) ? 0 : 1;
    std::int32_t serials = 0;
    for (const Detail& d : input_.LayoutDetails[m]) serials = std::max(serials, d.Serial + 1);
    realArea_[m].assign(serials, 0.0f);
    for (const Detail& d : input_.LayoutDetails[m])
      if (d.Serial >= 0) realArea_[m][d.Serial] = d.Area;
  }
  if (ReportBest) ReportBest(static_cast<int>(BestTotal()));
  if (StopRequested()) return false;
  if (AllSettled()) return true;

  int threads = settings_.Threads > 0 ? settings_.Threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, 16);
  const double limit = std::clamp(settings_.TimeLimit, 0.0, kMaxTimeLimit);
  int chains = threads;
  if (settings_.Deterministic) {
    chains = kSearchChains;
    roundsPerChain_ = std::max(1, static_cast<int>(std::lround(limit * kRoundsPerSecond)));
    movesPerChain_ = std::max(1, static_cast<int>(std::lround(limit * kMovesPerSecond)));
    threads = std::min(threads, chains);
  }
  const Clock::time_point deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, limit - kHandOver)));
  const Clock::time_point now = Clock::now();
  if (!settings_.Deterministic && now >= deadline) return true;
  deadline_ = deadline;
  repackFrom_ = now + std::chrono::duration_cast<Clock::duration>((deadline - now) * (1.0 - kRepackShare));

  std::vector<Chain> chainList(chains);
  for (int c = 0; c < chains; ++c) {
    chainList[c].index = c;
    chainList[c].factor.assign(materials, {});
    chainList[c].score.assign(materials, MaterialScore{});
    chainList[c].best.assign(materials, MaterialLayout{});
    for (int m = 0; m < materials; ++m) {
      if (searched_[m]) {
        chainList[c].score[m] = best_[m].score;
        chainList[c].best[m] = MaterialLayout{slot_.LayoutSheets[m], slot_.LayoutDetails[m]};
      }
      std::uint16_t rows = 0;
      for (const Detail& d : input_.LayoutDetails[m]) rows = std::max<std::uint16_t>(rows, d.NC + 1);
      chainList[c].factor[m].assign(rows, 1.0);
    }
  }

  std::mutex doneMutex;
  std::condition_variable doneSignal;
  std::atomic<int> nextChain{0};
  int running = threads;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (int c; (c = nextChain.fetch_add(1)) < chains;) RunChain(chainList[c], chains);
      std::lock_guard<std::mutex> lock(doneMutex);
      --running;
      doneSignal.notify_all();
    });
  }
  bool stopped = false;
  {
    std::unique_lock<std::mutex> lock(doneMutex);
    while (running > 0) {
      doneSignal.wait_for(lock, std::chrono::milliseconds(20));
      if (StopRequested()) stopped = true;
      if (stopped || (!settings_.Deterministic && Clock::now() >= deadline)) halt_ = true;
      if (improved_.exchange(false) && ReportBest) {
        lock.unlock();
        long total;
        {
          std::lock_guard<std::mutex> guard(mutex_);
          total = BestTotal();
        }
        ReportBest(static_cast<int>(total));
        lock.lock();
      }
    }
  }
  for (std::thread& w : workers) w.join();

  for (int m = 0; m < materials; ++m) {
    if (best_[m].key < 0) continue;
    slot_.LayoutSheets[m] = std::move(best_[m].layout.sheets);
    slot_.LayoutDetails[m] = std::move(best_[m].layout.details);
  }
  if (ReportBest) ReportBest(static_cast<int>(BestTotal()));
  return !stopped;
}

void JobSearch::RunChain(Chain& chain, int chains) {
  LayoutSlot work;
  work.Reset(slot_.MaterialCount());
  int round = 0;
  for (; roundsPerChain_ == 0 || round < roundsPerChain_; ++round) {
    if (roundsPerChain_ == 0 && Clock::now() >= repackFrom_) break;
    if (halt_) return;
    bool any = false;
    for (int m = 0; m < slot_.MaterialCount(); ++m) {
      if (!searched_[m]) continue;
      // Out of time, a material whose best meets its area bound needs no further rounds; with
      // rounds counted, every round runs, so the result does not depend on timing.
      if (roundsPerChain_ == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (Settled(m)) continue;
      }
      any = true;
      if (!RunRound(chain, round, m, work, static_cast<long long>(round) * chains + chain.index)) return;
    }
    if (!any) return;
    ++rounds_;
  }
  RepackChain(chain, chains, round);
}

void JobSearch::RepackChain(Chain& chain, int chains, long long firstKey) {
  const int materials = slot_.MaterialCount();
  LayoutSlot work;
  work.Reset(materials);
  std::vector<std::unique_ptr<SheetRepack>> repacks(materials);
  for (int m = 0; m < materials; ++m) {
    if (!searched_[m]) continue;
    repacks[m] = std::make_unique<SheetRepack>(input_, m, settings_);
    repacks[m]->Start(std::move(chain.best[m]));
  }
  auto offer = [&](int m, long long move) {
    std::fill(work.MaterialActive.begin(), work.MaterialActive.end(), 0);
    work.MaterialActive[m] = 1;
    MaterialLayout layout = repacks[m]->Compacted();
    work.LayoutSheets[m] = std::move(layout.sheets);
    work.LayoutDetails[m] = std::move(layout.details);
    Offer(work, m, (firstKey + move) * chains + chain.index);
  };
  const bool timed = movesPerChain_ == 0;
  bool running = true;
  for (long long batch = 0; running; ++batch) {
    bool any = false;
    for (int m = 0; m < materials && running; ++m) {
      if (!repacks[m]) continue;
      if (timed) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (Settled(m)) continue;
      }
      SheetRepack& repack = *repacks[m];
      for (long long move = batch * kMoveBatch; move < (batch + 1) * kMoveBatch; ++move) {
        if (!timed && move >= movesPerChain_) break;
        if (timed && Clock::now() >= deadline_) halt_ = true;
        if (halt_) {
          running = false;
          break;
        }
        any = true;
        const long before = repack.Sheets();
        const std::uint32_t seed = MixSeed(random_.Seed(), static_cast<std::uint32_t>(chain.index),
                                       kMoveSalt + static_cast<std::uint32_t>(move), static_cast<std::uint32_t>(m));
        if (!repack.Move(seed, &halt_)) {
          running = false;
          break;
        }
        if (repack.Sheets() < before) offer(m, move);
      }
    }
    if (!any) break;
  }
  // The last layout of each material, which may leave a larger offcut at the same sheets.
  const long long lastKey = timed ? (1LL << 40) : movesPerChain_;
  for (int m = 0; m < materials; ++m)
    if (repacks[m]) offer(m, lastKey);
}

bool JobSearch::RunRound(Chain& chain, int round, int m, LayoutSlot& work, long long key) {
  RandomSource random(MixSeed(random_.Seed(), static_cast<std::uint32_t>(chain.index), static_cast<std::uint32_t>(round),
                          static_cast<std::uint32_t>(m)));
  std::fill(work.MaterialActive.begin(), work.MaterialActive.end(), 0);
  work.MaterialActive[m] = 1;
  work.LayoutSheets[m] = input_.LayoutSheets[m];
  work.LayoutDetails[m] = input_.LayoutDetails[m];

  // Each part row weighs its area times the chain's factor and a random spread.
  const std::vector<double>& factor = chain.factor[m];
  std::vector<float> weight(factor.size());
  for (std::size_t r = 0; r < factor.size(); ++r) {
    const double spread = 1.0 + kNoise * (UnitOf(random.Next()) - 0.5);
    weight[r] = static_cast<float>(factor[r] * spread);
  }
  const double power = kSizePreference * UnitOf(random.Next());
  if (!DriveWeighed(work, m, settings_, kRoundLevel, [&](std::uint16_t row) { return weight[row]; }, power, random,
                    &halt_, realArea_[m], 0))
    return false;

  const MaterialScore score = Offer(work, m, key);
  if (Better(score, chain.score[m])) {
    chain.score[m] = score;
    chain.best[m] = MaterialLayout{work.LayoutSheets[m], work.LayoutDetails[m]};
  }
  UpdateFactors(chain, work, m, round);
  return true;
}

void JobSearch::UpdateFactors(Chain& chain, const LayoutSlot& work, int m, int round) {
  // A row weighs more the worse the sheets its parts ended on were filled.
  const std::vector<List>& sheets = work.LayoutSheets[m];
  std::vector<double>& factor = chain.factor[m];
  std::vector<double> sum(factor.size(), 0.0);
  std::vector<int> count(factor.size(), 0);
  for (const Detail& d : work.LayoutDetails[m]) {
    double fill = kUnplacedFill;
    const int t = d.Placed ? TemplateOf(sheets, d.Sheet) : -1;
    if (t >= 0) {
      const List& s = sheets[t];
      const double usable = static_cast<double>(s.UseX) * s.UseY;
      if (usable > 0) fill = std::clamp((s.Area - s.FreeArea) / usable, 0.05, 1.0);
    }
    sum[d.NC] += std::pow(1.0 / fill, kPower);
    ++count[d.NC];
  }
  const double k = std::min(round + 1, kMemory);
  for (std::size_t r = 0; r < factor.size(); ++r)
    if (count[r] > 0) factor[r] = (factor[r] * k + sum[r] / count[r]) / (k + 1);
}

MaterialScore JobSearch::Offer(LayoutSlot& work, int m, long long key) {
  const MaterialScore score = ScoreMaterial(work, m);
  std::lock_guard<std::mutex> lock(mutex_);
  Best& b = best_[m];
  bool take = Better(score, b.score);
  double length = -1;
  if (!take && SameScore(score, b.score) && (settings_.CutLengthOf || key < b.key)) {
    if (settings_.CutLengthOf) {
      length = CutLengthOf(work, m);
      if (b.cutLength < 0) {
        if (b.key < 0) {
          b.cutLength = CutLengthOf(slot_, m);
        } else {
          LayoutSlot held;
          held.Reset(slot_.MaterialCount());
          held.MaterialActive[m] = 1;
          held.LayoutSheets[m] = b.layout.sheets;
          held.LayoutDetails[m] = b.layout.details;
          b.cutLength = CutLengthOf(held, m);
        }
      }
      take = length < b.cutLength || (length == b.cutLength && key < b.key);
    } else {
      take = true;  // equal layouts: the lowest key, so the result does not depend on timing
    }
  }
  if (!take) return score;
  const bool fewer = score.sheets < b.score.sheets;
  b.score = score;
  b.cutLength = length;
  b.key = key;
  b.layout = MaterialLayout{work.LayoutSheets[m], work.LayoutDetails[m]};
  if (fewer) improved_ = true;
  return score;
}

}  // namespace kelvara
