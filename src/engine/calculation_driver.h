#pragma once
// The calculation driver: every sheet copy of every active material gets a fixed set of layout
// attempts; the best one is committed and identical sheets repeat it where the parts allow.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/layout_model.h"
#include "engine/placement.h"
#include "engine/quick_sort.h"
#include "engine/random_source.h"
#include "model/settings_store.h"

namespace kelvara {

// What a calculation reads besides the slot, taken when it starts.
struct CalculationSettings {
  int CalcLevel = 1;          // 0 Fast (Technological), 1 Normal, 2 Perfect, 3 Maximum
  int FirstCutDirection = 0;  // 0 any direction, 1 along X, 2 along Y
  float MinimalOffcut = 0;
  std::vector<float> MaterialKW;  // saw width per material number
  // Threads that run the attempts of a sheet; 0: one per processor. The result does not
  // depend on it.
  int Threads = 0;
  // Level 3: the time budget in seconds, and the deterministic mode that counts rounds instead
  // of watching the clock (the same seed and budget give the same layout).
  double TimeLimit = kDefaultTimeLimit;
  bool Deterministic = false;
  // Level 3: the total cut length of a material's layout, to prefer the shorter among equal
  // ones (may rebuild the slot's cut lines); none: not compared.
  std::function<double(LayoutSlot& slot, int material)> CutLengthOf;
};

// Part orders tried per sheet and pass: 7, 50 or 150 by level.
int OrdersForLevel(int calcLevel);

// Sheet indexes of a material in visiting order: descending PRT, equal priorities in index
// (table) order.
std::vector<int> SheetVisitOrder(const std::vector<List>& sheets);

// The sheet and part operations of the driver on whole records (the driver itself runs them on
// its compact copy of the parts; these give the same result on the records).
void TurnSheet(List& sheet, std::vector<Detail>& details);
void UnturnSheet(List& sheet, std::vector<Detail>& details);
void ShuffleDetails(std::vector<Detail>& details, RandomSource& random);

class CalculationDriver {
 public:
  CalculationDriver(LayoutSlot& slot, const CalculationSettings& settings, RandomSource& random);
  ~CalculationDriver();

  // Called after every sheet worked on and every sheet marked as a repetition, with SheetsDone.
  std::function<void(int sheetsDone)> ReportProgress;
  // The stop request; null for none.
  const std::atomic<bool>* Terminated = nullptr;
  // Called before each part order of a sheet is set up (material, sheet, pass 0/1, order 1..N).
  std::function<void(int material, int sheet, int pass, int order)> OnOrder;

  // Lays out the whole slot. False when a stop request ended it early; what was committed until
  // then stays in the slot.
  bool CalculateLayouts();
  int SheetsDone() const { return sheetsDone_; }

 private:
  // One part order of a sheet: all parts in that order in a buffer of the ring (the candidates
  // leave the placed ones out), or a kept view.
  struct Unit {
    int pass = 0;
    int order = 0;
    int count = 0;
    int buffer = 0;
    int view = -1;  // a kept view of level 0 instead of the buffer
  };
  // The engine of one thread and the sheet its best buffer stands for.
  struct Context {
    PlacementEngine engine;
    long long sheetEpoch = -1;
  };

  bool StopRequested() const { return Terminated && Terminated->load(std::memory_order_relaxed); }
  bool LayoutMaterial(int m);
  bool LayoutSheet(int m, int j);  // false when stopped in pass 0
  // Puts the parts into order t of the pass and copies the unplaced ones, in that order, to out
  // (when given); returns how many were copied.
  int OrderParts(int t, bool turned, std::int32_t* out);
  void SortPositions(std::int32_t* a, int t, bool turned);  // the sort of order t (1 to 7)
  void ShuffleParts(std::int32_t* a);
  void FillKeyColumns();  // keyColumns_ and placed_ from parts_
  // Part orders of level 0 repeat once the parts stand in the same key order at the start of a
  // pass: the orders of such a pass, as positions of its start, are kept and reused.
  void BuildMemo(bool turned);
  void FinishMemoPass();
  void CompactMemo();
  void RunUnit(Context& c, const Unit& u);
  void HelperLoop(Context& c);
  void StartHelpers();
  void StopHelpers();
  void Commit(int m, const PlacementEngine& e);
  void MarkPlaced(HotPart& p);
  void MarkRepeats(int m, int s, const PlacementEngine& e);
  void Progress();
  void ApplyPartOrder(int m);  // puts the Detail records into the order of the compact copy

  LayoutSlot& slot_;
  const CalculationSettings& settings_;
  RandomSource& random_;
  int orders_ = 0;
  int sheetsDone_ = 0;

  // The material's parts by record index, and their current order as record indexes.
  std::vector<HotPart> parts_;
  std::vector<std::int32_t> arr_;
  std::vector<std::int32_t> partOfSerial_;
  AreaIndex areaIndex_;       // the unplaced parts by area
  int unplacedJoint_ = 0;     // unplaced parts with Rotation 2
  int unplacedOriented_ = 0;  // unplaced parts with Rotation 0 and X != Y
  // Scratch memory, sized once per calculation.
  std::vector<std::int32_t> scratch_;
  std::vector<std::uint8_t> drawn_;
  std::vector<std::uint32_t> drawOrder_;
  std::vector<KeyedValue> sortItems_;
  std::vector<float> sortKeys_;
  // X, Y, Area and NC of the parts by record index, as the parts hold them, and their Placed.
  std::array<std::vector<float>, 4> keyColumns_;
  std::vector<std::uint8_t> placed_;
  // The last sort of orders 2, 4 and 6: the keys it was given, and the position each result
  // position came from.
  struct SortMemory {
    std::vector<float> keys;
    std::vector<std::int32_t> from;
  };
  std::array<SortMemory, 3> sortMemory_;
  std::vector<std::int32_t> bestPosOfSerial_;
  std::vector<std::int32_t> templateCount_;
  std::vector<std::int32_t> templateRows_;
  std::vector<std::int32_t> unplacedCount_;
  std::vector<std::int32_t> needCount_;
  // The template's Rotated flags, row by row in part order; a row's run starts at templateStart_.
  std::vector<std::uint8_t> templateFlags_;
  std::vector<std::int32_t> templateStart_;

  // Level 0 orders of a pass start: memoOrder_[t-1] holds the start positions in order t (placed
  // parts on positions that never move are dropped); memoEnd_ the order after the pass.
  std::vector<std::vector<std::int32_t>> memoOrder_;
  std::vector<std::int32_t> memoEnd_;
  std::vector<std::int32_t> memoMoving_;  // positions that the pass moves
  std::vector<std::uint8_t> memoMoves_;
  bool memoFixed_ = false;  // the pass leaves every key where it was
  bool memoValid_ = false;  // the current order stands where the memo starts
  // With no position moving, the candidates of each memo order as views kept across sheets.
  std::vector<CandidateView> memoViews_;
  bool memoViewsValid_ = false;
  int memoSkip_ = 0;      // passes to go without the memo after a pass that moved keys
  int memoSkipLeft_ = 0;

  // Threads. Units are produced by the calculation thread in attempt order and run by every
  // thread; the best attempt is the one with the least free area, the later among equals.
  std::unique_ptr<Context> main_;
  std::vector<std::unique_ptr<Context>> helperContexts_;
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<Unit> units_;
  std::vector<std::vector<std::int32_t>> buffers_;
  std::vector<std::uint8_t> bufferBusy_;
  int produced_ = 0;
  int taken_ = 0;
  int done_ = 0;
  bool abort_ = false;
  bool shutdown_ = false;
  long long epoch_ = 0;
  int sheetIndex_ = 0;
  float sheetUseX_ = 0, sheetUseY_ = 0, sheetArea_ = 0;
  std::uint8_t sheetTransposed_ = 0;
  std::int32_t jointRotation_ = 0;
};

}  // namespace kelvara
