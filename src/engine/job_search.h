#pragma once
// Level 3 ("Maximum"): a search over whole-job layouts above the sheet-by-sheet levels. It lays
// the job out at level 2 first. Then each chain reruns the driver on copies of the job in which
// each part row weighs more the worse the sheets it ended on were filled (sequential value
// correction), with a random lean towards larger parts; for the last quarter of the time it
// repacks a few sheets at a time of the best layout it found (SheetRepack) until a sheet empties.
// Every result is an ordinary layout; per material the best is kept, and the level 2 layout is
// only replaced by a better one.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/calculation_driver.h"
#include "engine/layout_model.h"
#include "engine/random_source.h"
#include "engine/sheet_repack.h"
#include "model/settings_store.h"

namespace kelvara {

// The deterministic mode counts search rounds and repacking moves instead of seconds: this many
// per second of the budget on each of kSearchChains chains (moves per material).
inline constexpr int kRoundsPerSecond = 5;
inline constexpr int kMovesPerSecond = 100;
inline constexpr int kSearchChains = 2;

// How good the layout of one material is; lower is better in this order: parts left unplaced,
// sheets cut, then the larger offcut (the largest free area of a sheet cut), then the shorter
// total cut length (measured only where the rest is equal).
struct MaterialScore {
  long unplaced = 0;
  long sheets = 0;
  double largestFree = 0;
};
MaterialScore ScoreMaterial(const LayoutSlot& slot, int m);

// The area bound of a material: its parts' area over the largest usable area of its sheets,
// rounded up (0 without parts or sheets).
long AreaBound(const LayoutSlot& slot, int m);

// Sheets cut over the whole slot (every active material).
long SheetsCut(const LayoutSlot& slot);

class JobSearch {
 public:
  JobSearch(LayoutSlot& slot, const CalculationSettings& settings, RandomSource& random);

  // Progress of the level 2 layout (SheetsDone), as the driver reports it.
  std::function<void(int sheetsDone)> ReportProgress;
  // The sheets of the best layout so far, on the calling thread, whenever it improves (first
  // with the level 2 layout).
  std::function<void(int bestSheets)> ReportBest;
  const std::atomic<bool>* Terminated = nullptr;

  // Lays out the slot. False when a stop request ended it: during the level 2 layout the slot
  // holds what that committed, later the best complete layout found so far.
  bool Run();
  int SheetsDone() const { return sheetsDone_; }
  // Rounds finished over all chains.
  int Rounds() const { return rounds_.load(); }

 private:
  // The best layout of a material so far; the level 2 layout (key -1) stays in the slot until
  // a better one replaces it.
  struct Best {
    MaterialScore score;
    double cutLength = -1;  // not measured yet
    long long key = -1;     // round * chains + chain; among equal layouts the lowest wins
    MaterialLayout layout;
  };
  // One sequence of rounds with its own row weights (per material, by part row NC), then of
  // repacking moves from the best layout the chain found.
  struct Chain {
    int index = 0;
    std::vector<std::vector<double>> factor;
    std::vector<MaterialScore> score;  // per material, of `best`
    std::vector<MaterialLayout> best;
  };
  bool StopRequested() const { return Terminated && Terminated->load(std::memory_order_relaxed); }
  void RunChain(Chain& chain, int chains);
  // The repacking moves of a chain, from round `firstKey` on in the keys of Offer.
  void RepackChain(Chain& chain, int chains, long long firstKey);
  // One round of a chain for material m on the scratch slot; false when halted.
  bool RunRound(Chain& chain, int round, int m, LayoutSlot& work, long long key);
  void UpdateFactors(Chain& chain, const LayoutSlot& work, int m, int round);
  // Keeps work's layout of material m as the best when it is; returns its score.
  MaterialScore Offer(LayoutSlot& work, int m, long long key);
  double CutLengthOf(LayoutSlot& slot, int m) const;
  bool Settled(int m) const { return best_[m].score.unplaced == 0 && best_[m].score.sheets <= bound_[m]; }
  bool AllSettled() const;
  long BestTotal() const;

  LayoutSlot& slot_;
  const CalculationSettings& settings_;
  RandomSource& random_;
  int sheetsDone_ = 0;

  LayoutSlot input_;                           // the job as it came in
  std::vector<std::vector<float>> realArea_;   // per material, by Serial
  std::vector<long> bound_;                    // per material
  std::vector<Best> best_;                     // per material
  std::atomic<bool> halt_{false};              // ends the rounds: stop or time
  std::atomic<int> rounds_{0};
  std::atomic<bool> improved_{false};
  std::vector<std::uint8_t> searched_;       // per material: taking part in the rounds
  mutable std::mutex mutex_;                   // guards best_
  int roundsPerChain_ = 0;                     // deterministic mode; 0: until the time is up
  int movesPerChain_ = 0;                      // the same for the repacking moves
  std::chrono::steady_clock::time_point repackFrom_;  // time mode: when the chains start repacking
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace kelvara
