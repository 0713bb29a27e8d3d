/*
 * Lays out the parts of each active material sheet by sheet. For each unused sheet, LayoutSheet
 * tries a number of part orders (sorted, reversed or shuffled) in two passes, the second on the
 * turned sheet. Each order runs as a unit on the PlacementEngine, here or on helper threads that
 * share a queue under mutex_, and the attempt with the least free area wins. Commit writes the
 * winner into the Detail records, and MarkRepeats gives the same layout to further sheets of that
 * kind while enough parts remain. ApplyPartOrder finally puts the records into the order arr_ was
 * left in.
 */
#include "engine/calculation_driver.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/quick_sort.h"

namespace kelvara {

// Orders per pass: level 0 gives 7, level 2 gives 150 and any other level 50. Since every order
// beyond 7 is a shuffle, level 0 only ever sorts.
int OrdersForLevel(int calcLevel) {
  switch (calcLevel) {
    case 0: return 7;
    case 2: return 150;
    default: return 50;
  }
}

std::vector<int> SheetVisitOrder(const std::vector<List>& sheets) {
  std::vector<int> order(sheets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Higher PRT comes first. stable_sort keeps sheets of equal PRT in their index order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sheets[a].PRT > sheets[b].PRT; });
  return order;
}

void TurnSheet(List& sheet, std::vector<Detail>& details) {
  // Calling it on a turned sheet does nothing, so a second call does not swap the sides back. Only
  // unplaced parts with Rotation 0 turn with the sheet.
  if (sheet.Transposed != 0) return;
  std::swap(sheet.UseX, sheet.UseY);
  sheet.Transposed = 1;
  for (Detail& d : details)
    if (d.Placed == 0 && d.Rotation == 0) std::swap(d.X, d.Y);
}

void UnturnSheet(List& sheet, std::vector<Detail>& details) {
  // The reverse of TurnSheet, and likewise it does nothing on a sheet that is not turned.
  if (sheet.Transposed != 1) return;
  std::swap(sheet.UseX, sheet.UseY);
  sheet.Transposed = 0;
  for (Detail& d : details)
    if (d.Placed == 0 && d.Rotation == 0) std::swap(d.X, d.Y);
}

namespace {

// Draws indexes at random, skipping those already drawn, until every record has been taken; the
// records go into the new array in the order they were first drawn.
template <class T>
void ShuffleByDraws(T* items, std::uint32_t n, std::vector<T>& scratch, std::vector<std::uint8_t>& drawn,
                    std::vector<std::uint32_t>& order, RandomSource& random) {
  // seen marks the indexes already taken, and first collects them in the order they were first
  // drawn.
  drawn.assign(n, 0);
  order.resize(n + 1);
  std::uint8_t* seen = drawn.data();
  std::uint32_t* first = order.data();
  std::uint32_t taken = 0;
  // Example: n = 160 gives late = 150, so the last 10 indexes are found by the batched test below.
  const std::uint32_t late = n - n / 16;
  while (taken < n) {
    // A block of the sequence at a time, in locals: Below(n) is (number * n) >> 32.
    int available = 0;
    const std::uint32_t* x = random.Block(available);
    int j = 0;
    for (; j < available && taken < late; ++j) {
      // (x * n) >> 32 maps a 32-bit draw onto 0..n-1 without a division: x = 2^31 with n = 10
      // gives 5.
      const std::uint32_t k = static_cast<std::uint32_t>((static_cast<std::uint64_t>(x[j]) * n) >> 32);
      first[taken] = k;  // kept only when k is new
      // seen[k] ^ 1 is 1 only for the first draw of k, so taken advances without a branch. A
      // repeat's slot is overwritten by the next draw.
      taken += seen[k] ^ 1u;
      seen[k] = 1;
    }
    // Near the end nearly every draw repeats an index: eight draws at a time are only tested,
    // and the eight that bring a new one are taken one by one.
    while (taken >= late && taken < n && j < available) {
      auto index = [&](int q) { return static_cast<std::uint32_t>((static_cast<std::uint64_t>(x[q]) * n) >> 32); };
      for (; j + 8 <= available; j += 8) {
        // The AND is 1 only when all eight draws repeat taken indexes, so such a group is skipped
        // whole. A zero stops the scan at the group that holds a new index.
        const unsigned all = seen[index(j)] & seen[index(j + 1)] & seen[index(j + 2)] & seen[index(j + 3)] &
                             seen[index(j + 4)] & seen[index(j + 5)] & seen[index(j + 6)] & seen[index(j + 7)];
        if (!all) break;
      }
      // This examines at most that one group, draw by draw, and stops as soon as all n are taken.
      // A short tail of fewer than eight draws is also handled here, since stop is then available.
      for (const int stop = std::min(available, j + 8); j < stop && taken < n; ++j) {
        const std::uint32_t k = index(j);
        if (seen[k]) continue;
        seen[k] = 1;
        first[taken++] = k;
      }
    }
    // j counts the draws actually examined. It is less than available when every index was taken
    // in the middle of a block.
    random.Take(j);
  }
  scratch.clear();
  // Moving out through scratch and then back leaves items[i] holding the i-th record first drawn.
  // With n = 0 nothing moves.
  for (std::uint32_t i = 0; i < n; ++i) scratch.push_back(std::move(items[first[i]]));
  for (std::uint32_t i = 0; i < n; ++i) items[i] = std::move(scratch[i]);
}

}  // namespace

// Uses fresh scratch vectors, where ShuffleParts reuses the driver's own.
void ShuffleDetails(std::vector<Detail>& details, RandomSource& random) {
  std::vector<Detail> scratch;
  scratch.reserve(details.size());
  std::vector<std::uint8_t> drawn;
  std::vector<std::uint32_t> order;
  ShuffleByDraws(details.data(), static_cast<std::uint32_t>(details.size()), scratch, drawn, order, random);
}

CalculationDriver::CalculationDriver(LayoutSlot& slot, const CalculationSettings& settings, RandomSource& random)
    : slot_(slot), settings_(settings), random_(random) {}

CalculationDriver::~CalculationDriver() { StopHelpers(); }

bool CalculationDriver::CalculateLayouts() {
  sheetsDone_ = 0;
  orders_ = OrdersForLevel(settings_.CalcLevel);

  // serialLimit and ncLimit are one above the largest Serial and NC over all materials, so the
  // per-serial and per-row arrays below can be indexed by those values directly.
  int maxParts = 0;
  int serialLimit = 0;
  int ncLimit = 0;
  for (const auto& details : slot_.LayoutDetails) {
    maxParts = std::max(maxParts, static_cast<int>(details.size()));
    for (const Detail& d : details) {
      serialLimit = std::max(serialLimit, d.Serial + 1);
      ncLimit = std::max(ncLimit, d.NC + 1);
    }
  }
  // Threads of 0 or less means one per hardware thread. hardware_concurrency may report 0, which
  // the clamp raises to 1.
  int threads = settings_.Threads > 0 ? settings_.Threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, 16);
  if (!main_) main_ = std::make_unique<Context>();
  main_->engine.Allocate(maxParts, serialLimit);
  helperContexts_.clear();
  // The main context counts as the first thread, so threads - 1 helpers are made.
  for (int i = 1; i < threads; ++i) {
    helperContexts_.push_back(std::make_unique<Context>());
    helperContexts_.back()->engine.Allocate(maxParts, serialLimit);
  }
  // One unit slot for each order of each pass. LayoutSheet's index runs from 0 to 2 * orders_ - 1.
  units_.assign(2 * static_cast<std::size_t>(orders_), Unit{});
  // With one thread every order uses buffer 0 and runs at once. With helpers, a queued unit keeps
  // its buffer busy until it has run, and the producer waits only when the buffer for the next
  // index is still busy.
  buffers_.assign(threads == 1 ? 1 : 2 * threads + 2, std::vector<std::int32_t>(maxParts));
  bufferBusy_.assign(buffers_.size(), 0);
  parts_.reserve(maxParts);
  arr_.reserve(maxParts);
  scratch_.reserve(maxParts);
  drawn_.reserve(maxParts);
  drawOrder_.reserve(maxParts + 1);
  sortItems_.reserve(maxParts);
  sortKeys_.reserve(maxParts);
  for (auto& column : keyColumns_) column.reserve(maxParts);
  placed_.reserve(maxParts);
  for (SortMemory& memory : sortMemory_) {
    memory.keys.clear();
    memory.keys.reserve(maxParts);
    memory.from.reserve(maxParts);
  }
  // -1 means the serial belongs to no part of the material being laid out.
  partOfSerial_.assign(serialLimit, -1);
  areaIndex_.Reserve(maxParts);
  bestPosOfSerial_.assign(serialLimit, -1);
  templateCount_.assign(ncLimit, 0);
  unplacedCount_.assign(ncLimit, 0);
  needCount_.assign(ncLimit, 0);
  templateStart_.assign(ncLimit, 0);
  templateFlags_.reserve(maxParts);
  templateRows_.reserve(ncLimit);
  // The kept orders (the memo) are used only at level 0, so their storage is reserved only then.
  if (orders_ == 7) {
    memoViews_.assign(7, CandidateView{});  // sized when first needed
    memoOrder_.assign(7, {});
    for (auto& o : memoOrder_) o.reserve(maxParts);
    memoEnd_.reserve(maxParts);
    memoMoving_.reserve(maxParts);
    memoMoves_.reserve(maxParts);
  }
  // Helpers start only after every shared array is sized, because they read units_ and buffers_ as
  // soon as work is queued.
  StartHelpers();

  bool finished = true;
  // A stop ends the loop, and the materials after it are not laid out.
  for (int m = 0; m < slot_.MaterialCount() && finished; ++m) {
    if (!slot_.Active(m) || slot_.LayoutSheets[m].empty()) continue;
    finished = LayoutMaterial(m);
  }
  // Runs on both ways out of the loop. The destructor's later call finds helpers_ empty and joins
  // nothing.
  StopHelpers();
  return finished;
}

void CalculationDriver::StartHelpers() {
  shutdown_ = false;
  for (auto& c : helperContexts_) {
    Context* context = c.get();
    // Each helper gets its own context, and so its own engine.
    helpers_.emplace_back([this, context] { HelperLoop(*context); });
  }
}

void CalculationDriver::StopHelpers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Setting shutdown_ under the lock means a helper cannot miss the wake between testing its
    // predicate and waiting.
    shutdown_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
  helpers_.clear();
}

bool CalculationDriver::LayoutMaterial(int m) {
  std::vector<List>& sheets = slot_.LayoutSheets[m];
  std::vector<Detail>& details = slot_.LayoutDetails[m];
  const float kw = m < static_cast<int>(settings_.MaterialKW.size()) ? settings_.MaterialKW[m] : 0.0f;
  // Every engine starts the material before the early return, so an empty material resets them as
  // well.
  main_->engine.StartMaterial(kw, settings_.MinimalOffcut);
  for (auto& c : helperContexts_) c->engine.StartMaterial(kw, settings_.MinimalOffcut);
  if (details.empty()) return true;

  const int n = static_cast<int>(details.size());
  parts_.clear();
  arr_.clear();
  std::fill(unplacedCount_.begin(), unplacedCount_.end(), 0);
  for (int i = 0; i < n; ++i) {
    const Detail& d = details[i];
    // Record is the index into details. arr_ starts as the identity order.
    parts_.push_back(HotPart{d.X, d.Y, d.Area, d.Serial, i, d.NC, d.Rotation, d.Placed});
    arr_.push_back(i);
    if (d.Serial >= 0 && d.Serial < static_cast<int>(partOfSerial_.size())) partOfSerial_[d.Serial] = i;
    if (d.Placed == 0) ++unplacedCount_[d.NC];
  }
  unplacedJoint_ = unplacedOriented_ = 0;
  for (const HotPart& p : parts_) {
    unplacedJoint_ += p.Placed == 0 && p.Rotation == 2;
    // A part with X == Y looks the same turned, so it does not count as oriented.
    unplacedOriented_ += p.Placed == 0 && p.Rotation == 0 && !(p.X == p.Y);
  }
  areaIndex_.Build(parts_.data(), n);
  FillKeyColumns();
  // The memo described the previous material's parts, so it is dropped.
  memoFixed_ = memoValid_ = memoViewsValid_ = false;
  memoSkip_ = memoSkipLeft_ = 0;

  bool finished = true;
  // The visit order is computed once. Used is tested on each visit, so a sheet that MarkRepeats
  // filled on the way is skipped.
  for (int j : SheetVisitOrder(sheets)) {
    if (StopRequested()) {
      finished = false;
      break;
    }
    if (sheets[j].Used == 1) continue;
    if (!LayoutSheet(m, j)) {
      finished = false;
      break;
    }
    // Commit writes the best attempt into the records first, because MarkRepeats builds its
    // template from the placed Detail records of BestSheet.
    Commit(m, main_->engine);
    ++sheetsDone_;
    Progress();
    MarkRepeats(m, main_->engine.BestSheet, main_->engine);
  }
  // Runs after a stop too, so details always end in arr_'s last order.
  ApplyPartOrder(m);
  for (const Detail& d : details)
    if (d.Serial >= 0 && d.Serial < static_cast<int>(partOfSerial_.size())) partOfSerial_[d.Serial] = -1;
  return finished;
}

bool CalculationDriver::LayoutSheet(int m, int j) {
  List& sheet = slot_.LayoutSheets[m][j];
  PlacementEngine& e = main_->engine;
  // The attempts of a sheet run on every thread once no attempt can take the joint-rotation
  // decision; until then one after another, in order.
  const bool parallel = !helpers_.empty() && !(e.JointRotation == 0 && unplacedJoint_ > 0);
  const bool oriented = unplacedOriented_ > 0;  // parts that the turned sheet turns
  {
    // The sheet's values are copied under the lock so helpers read one snapshot. A new epoch_
    // tells each helper context that its engine still holds the previous sheet.
    std::lock_guard<std::mutex> lock(mutex_);
    produced_ = taken_ = done_ = 0;
    abort_ = false;
    ++epoch_;
    sheetIndex_ = j;
    sheetUseX_ = sheet.UseX;
    sheetUseY_ = sheet.UseY;
    sheetArea_ = sheet.Area;
    sheetTransposed_ = sheet.Transposed;
    jointRotation_ = e.JointRotation;
    std::fill(bufferBusy_.begin(), bufferBusy_.end(), 0);
  }
  // The main engine starts the sheet here, and the epoch set next keeps RunUnit from starting it
  // again.
  e.StartSheet(j);
  main_->sheetEpoch = epoch_;
  // The orders are still valid but their views are not: positions of placed parts that never move
  // are dropped.
  if (memoValid_ && !memoViewsValid_) CompactMemo();


  // Runs a unit taken from the queue on this thread; false when none is waiting.
  auto runOne = [&](std::unique_lock<std::mutex>& lock) {
    // The producer runs queued units itself rather than wait idle. A unit taken after abort_ is
    // counted but not run.
    if (taken_ >= produced_) return false;
    const Unit u = units_[taken_++];
    const bool skip = abort_;
    lock.unlock();
    if (!skip) RunUnit(*main_, u);
    lock.lock();
    bufferBusy_[u.buffer] = 0;
    ++done_;
    return true;
  };
  auto finishAll = [&] {
    std::unique_lock<std::mutex> lock(mutex_);
    while (done_ < produced_)
      if (!runOne(lock)) finished_.wait(lock);
  };
  bool memo = false;  // the current pass reads its orders off the memo
  int applied = 0;    // orders of the current pass put into effect
  auto stop = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      abort_ = true;
    }
    finishAll();
    // The parts stay in the last order put into effect, as if every order had been applied.
    for (int t = 1; memo && t <= applied; ++t) OrderParts(t, false, nullptr);
    memoValid_ = memoViewsValid_ = false;
    return false;
  };

  // Pass 1 turns the parts only when the sheet does not stand turned already.
  const bool turnParts = sheet.Transposed == 0;
  int index = 0;
  for (int p = 0; p < 2; ++p) {
    const bool turned = p == 1 && turnParts;
    // At level 0 the memo serves every pass except a turned one while some unplaced part turns
    // with the sheet, since the keys would then differ from the memo's.
    memo = orders_ == 7 && !(turned && oriented);
    if (memo && !memoValid_) {
      // A pass that moves keys is read off the memo no faster than sorted directly: after such a
      // pass the memo is tried again only after 1, 2, 4 ... 64 passes.
      if (memoSkipLeft_ > 0) {
        --memoSkipLeft_;
        memo = false;
      } else {
        BuildMemo(false);
        // Example: memoSkip_ 4 after a pass that moves keys becomes 8, so the next 8 eligible
        // passes sort directly. A fixed memo sets it to 0.
        memoSkip_ = memoFixed_ ? 0 : std::clamp(2 * memoSkip_, 1, 64);
        memoSkipLeft_ = memoSkip_;
      }
    }
    for (int t = 1; t <= orders_; ++t, ++index) {
      if (OnOrder) OnOrder(m, j, p, t);
      // Before this order is built only t - 1 orders are in effect, and a stop here replays just
      // those.
      applied = t - 1;
      // Stops are tested only in pass 0: once pass 1 begins, the sheet runs to its end.
      if (p == 0 && StopRequested()) return stop();
      // Buffers are reused round robin. The wait below keeps a buffer from being refilled while a
      // queued unit still reads it.
      const int b = parallel ? index % static_cast<int>(buffers_.size()) : 0;
      if (parallel) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (bufferBusy_[b])
          if (!runOne(lock)) finished_.wait(lock);
      }
      Unit u;
      u.pass = p;
      u.order = t;
      u.buffer = b;
      if (memo && memoViewsValid_) {
        // The view for this order already holds its candidates, so no buffer is filled.
        u.view = t - 1;
      } else if (memo) {
        // The order of a pass start kept for level 0: read off, nothing moves.
        std::int32_t* out = buffers_[b].data();
        int c = 0;
        for (std::int32_t pos : memoOrder_[t - 1]) {
          const std::int32_t x = arr_[pos];
          out[c] = x;
          // placed_[x] ^ 1 keeps only unplaced parts: a placed part's slot is overwritten by the
          // next one.
          c += placed_[x] ^ 1;
        }
        u.count = c;
      } else {
        // A direct sort also moves arr_, so the next order sorts from this one's result.
        u.count = OrderParts(t, turned, buffers_[b].data());
      }
      applied = t;
      if (p == 0 && StopRequested()) return stop();
      if (parallel) {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          // index stays below 2 * orders_, because each pass queues orders_ units.
          units_[index] = u;
          bufferBusy_[b] = 1;
          ++produced_;
        }
        // One new unit needs only one helper.
        wake_.notify_one();
      } else {
        RunUnit(*main_, u);
      }
    }
    if (memo) FinishMemoPass();
    else memoValid_ = memoViewsValid_ = false;
  }
  // Every queued unit must end before the helper engines' best attempts are read.
  if (parallel) finishAll();

  // The best attempt over all threads: the least free area, the later attempt among equals.
  const Context* winner = main_.get();
  for (const auto& c : helperContexts_) {
    const PlacementEngine& h = c->engine;
    // A helper whose epoch differs ran no unit of this sheet, so its best belongs to an earlier
    // sheet.
    if (c->sheetEpoch != epoch_ || h.BestAttempt < 0) continue;
    const PlacementEngine& w = winner->engine;
    if (w.BestAttempt < 0 || h.BestFreeArea < w.BestFreeArea ||
        (h.BestFreeArea == w.BestFreeArea && h.BestAttempt > w.BestAttempt))
      winner = c.get();
  }
  // The winner is copied into the main engine, which Commit and MarkRepeats read.
  if (winner != main_.get()) e.TakeBest(winner->engine);

  // Turning the parts back changes their X and Y, so the key columns, the memo and the area index
  // are brought up to date.
  if (!turnParts) {
    // The sheet stood turned already: turning it back turns the parts as well.
    std::swap(sheet.UseX, sheet.UseY);
    sheet.Transposed = 0;
    for (HotPart& p : parts_)
      if (p.Placed == 0 && p.Rotation == 0) std::swap(p.X, p.Y);
    FillKeyColumns();
    memoValid_ = memoViewsValid_ = false;
    areaIndex_.Build(parts_.data(), static_cast<int>(parts_.size()));
  }
  return true;
}

void CalculationDriver::RunUnit(Context& c, const Unit& u) {
  PlacementEngine& e = c.engine;
  // A helper context seeing this sheet for the first time starts it and takes the JointRotation
  // snapshot. The main context was started by LayoutSheet.
  if (c.sheetEpoch != epoch_) {
    e.StartSheet(sheetIndex_);
    e.JointRotation = jointRotation_;
    c.sheetEpoch = epoch_;
  }
  e.SecondPass = u.pass == 1;
  // Pass 1 works on the turned sheet; a sheet that stood turned already stays as it is.
  const bool turn = u.pass == 1 && sheetTransposed_ == 0;
  const float useX = turn ? sheetUseY_ : sheetUseX_;
  const float useY = turn ? sheetUseX_ : sheetUseY_;
  // Pass 1 always reports the sheet as transposed, whether RunUnit turned it or it stood turned
  // already.
  const std::uint8_t transposed = u.pass == 1 ? 1 : sheetTransposed_;
  e.UseAreaIndex(&areaIndex_);
  if (u.view >= 0) e.UseCandidates(memoViews_[u.view], turn);
  else e.SetCandidates(parts_.data(), buffers_[u.buffer].data(), u.count, turn);
  for (int f = 0; f < 2; ++f) {
    // Example with orders_ 7: pass 0, order 1 gives 0 for f 0 and 2 for f 1, and pass 1, order 1
    // gives 28. The odd number after each is the Y-strips attempt when both directions run. Later
    // attempts get larger numbers, which break ties in LayoutSheet.
    const int number = ((u.pass * orders_ + u.order - 1) * 2 + f) * 2;
    e.EmptyAttempt(sheetArea_);
    e.AttemptNumber = number;
    // FirstCutDirection 1 and 2 pick a single strip direction, exchanged on a transposed sheet.
    // Any other value tries X strips and then Y strips, each from an empty attempt.
    switch (settings_.FirstCutDirection) {
      case 1:
        if (transposed) e.LayoutStripsY(useX, useY, transposed, sheetIndex_, f);
        else e.LayoutStripsX(useX, useY, transposed, sheetIndex_, f);
        break;
      case 2:
        if (transposed) e.LayoutStripsX(useX, useY, transposed, sheetIndex_, f);
        else e.LayoutStripsY(useX, useY, transposed, sheetIndex_, f);
        break;
      default:
        e.LayoutStripsX(useX, useY, transposed, sheetIndex_, f);
        e.EmptyAttempt(sheetArea_);
        e.AttemptNumber = number + 1;
        e.LayoutStripsY(useX, useY, transposed, sheetIndex_, f);
        break;
    }
  }
}

void CalculationDriver::HelperLoop(Context& c) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The predicate guards against spurious wakes. Shutdown returns at once, even with units still
    // queued.
    wake_.wait(lock, [&] { return shutdown_ || taken_ < produced_; });
    if (shutdown_) return;
    const Unit u = units_[taken_++];
    const bool skip = abort_;
    lock.unlock();
    if (!skip) RunUnit(c, u);
    lock.lock();
    bufferBusy_[u.buffer] = 0;
    ++done_;
    // notify_all, because the producer may be waiting either for done_ or for one particular
    // buffer.
    finished_.notify_all();
  }
}

namespace {

// Sort keys of the part orders; with `turned`, parts with Rotation 0 that are not placed have X
// and Y exchanged (the sheet turned).
float KeyOf(const HotPart& p, int key, bool turned) {
  const bool swap = turned && p.Rotation == 0 && p.Placed == 0;
  switch (key) {
    case kKeyX: return swap ? p.Y : p.X;
    case kKeyY: return swap ? p.X : p.Y;
    case kKeyArea: return p.Area;
    default: return p.NC;
  }
}

// The key of each order 1 to 7. Each even order repeats the key before it and is reversed after
// sorting.
constexpr int kOrderKeys[] = {kKeyX, kKeyX, kKeyY, kKeyY, kKeyArea, kKeyArea, kKeyNC};

}  // namespace

// Orders 1 to 7 sort (2, 4 and 6 then reverse), later ones shuffle; the sorts and the reversal
// run over every part, placed ones included. a holds record indexes (or, while a memo is being
// built, positions of arr_).
void CalculationDriver::SortPositions(std::int32_t* a, int t, bool turned) {
  const int n = static_cast<int>(parts_.size());
  // Zero or one part is already in any order.
  if (n <= 1) return;
  const int key = kOrderKeys[t - 1];
  // a is either arr_ itself or a positions array from BuildMemo. Positions are mapped through arr_
  // to reach the part.
  const bool positions = a != arr_.data();
  sortKeys_.resize(n);
  // Only when the turned sheet turns some unplaced part are keys taken per part. Otherwise the
  // prepared columns give them.
  if (turned && unplacedOriented_ > 0) {
    for (int i = 0; i < n; ++i) sortKeys_[i] = KeyOf(parts_[positions ? arr_[a[i]] : a[i]], key, turned);
  } else {
    // No part that the turned sheet turns: the keys as the parts hold them.
    const float* column = keyColumns_[key == kKeyX ? 0 : key == kKeyY ? 1 : key == kKeyArea ? 2 : 3].data();
    if (positions)
      for (int i = 0; i < n; ++i) sortKeys_[i] = column[arr_[a[i]]];
    else
      for (int i = 0; i < n; ++i) sortKeys_[i] = column[a[i]];
  }
  sortItems_.resize(n);
  // Orders 2, 4 and 6 sort what the order before sorted by the same key: while the keys are the
  // same, so are the sort's exchanges, and the positions move as they did last time.
  SortMemory* memory = t % 2 == 0 && t < 7 ? &sortMemory_[t / 2 - 1] : nullptr;
  if (!memory) {
    for (int i = 0; i < n; ++i) sortItems_[i] = KeyedValue{sortKeys_[i], a[i]};
    HoareQuickSortKeyed(sortItems_.data(), 0, n - 1);
    for (int i = 0; i < n; ++i) a[i] = sortItems_[i].value;
    return;
  }
  // memcmp compares bit patterns, so 0 against -0, or two different NaNs, count as different keys
  // and force a new sort.
  const bool same = static_cast<int>(memory->keys.size()) == n &&
                    std::memcmp(memory->keys.data(), sortKeys_.data(), sizeof(float) * n) == 0;
  if (!same) {
    // Sorting the indexes 0..n-1 records where each output position came from, and memory->from
    // replays that permutation on a. The keys move into memory, and sortKeys_ is resized before
    // its next use.
    for (int i = 0; i < n; ++i) sortItems_[i] = KeyedValue{sortKeys_[i], i};
    HoareQuickSortKeyed(sortItems_.data(), 0, n - 1);
    memory->from.resize(n);
    for (int i = 0; i < n; ++i) memory->from[i] = sortItems_[i].value;
    memory->keys.swap(sortKeys_);
  }
  // sortItems_ serves as scratch, so a is not overwritten while it is still being read.
  for (int i = 0; i < n; ++i) sortItems_[i].value = a[memory->from[i]];
  for (int i = 0; i < n; ++i) a[i] = sortItems_[i].value;
}

// Needs rerunning whenever parts change sides. Between calls, MarkPlaced keeps placed_ up to date.
void CalculationDriver::FillKeyColumns() {
  const int n = static_cast<int>(parts_.size());
  for (auto& column : keyColumns_) column.resize(n);
  placed_.resize(n);
  for (int i = 0; i < n; ++i) {
    const HotPart& p = parts_[i];
    keyColumns_[0][i] = p.X;
    keyColumns_[1][i] = p.Y;
    keyColumns_[2][i] = p.Area;
    keyColumns_[3][i] = p.NC;
    placed_[i] = p.Placed;
  }
}

void CalculationDriver::ShuffleParts(std::int32_t* a) {
  // Shuffles all of arr_, placed parts included.
  ShuffleByDraws(a, static_cast<std::uint32_t>(parts_.size()), scratch_, drawn_, drawOrder_, random_);
}

int CalculationDriver::OrderParts(int t, bool turned, std::int32_t* out) {
  const int n = static_cast<int>(arr_.size());
  std::int32_t* a = arr_.data();
  if (t <= 7) {
    SortPositions(a, t, turned);
    if (t == 2 || t == 4 || t == 6)
      for (int i = 0; i < n / 2; ++i) std::swap(a[i], a[n - 1 - i]);
  } else {
    ShuffleParts(a);
  }
  // The unplaced parts in their new order: the candidates.
  int c = 0;
  // Without out, only arr_ changes and 0 is returned, as the stop replay needs.
  if (out)
    for (int i = 0; i < n; ++i) {
      out[c] = a[i];
      c += placed_[a[i]] ^ 1;
    }
  return c;
}

void CalculationDriver::BuildMemo(bool turned) {
  const int n = static_cast<int>(arr_.size());
  // memoEnd_ holds positions of arr_, so the seven orders chain: each sorts the previous result,
  // as OrderParts would sort arr_.
  memoEnd_.resize(n);
  for (int i = 0; i < n; ++i) memoEnd_[i] = i;
  for (int t = 1; t <= 7; ++t) {
    SortPositions(memoEnd_.data(), t, turned);
    if (t == 2 || t == 4 || t == 6)
      for (int i = 0; i < n / 2; ++i) std::swap(memoEnd_[i], memoEnd_[n - 1 - i]);
    // memoOrder_[t - 1] is the order of positions after order t.
    memoOrder_[t - 1].assign(memoEnd_.begin(), memoEnd_.end());
  }
  // A pass that leaves every key where it found it starts the next pass where this one started.
  memoFixed_ = true;
  memoMoving_.clear();
  memoMoves_.assign(n, 0);
  // Example: position 3 ending with position 5's part keeps the pass fixed only if those two parts
  // have equal X, Y, Area and NC. The first difference ends the scan, and that position is still
  // recorded as moving.
  for (int s = 0; s < n && memoFixed_; ++s) {
    if (memoEnd_[s] == s) continue;
    const HotPart& a = parts_[arr_[memoEnd_[s]]];
    const HotPart& b = parts_[arr_[s]];
    memoFixed_ = a.X == b.X && a.Y == b.Y && a.Area == b.Area && a.NC == b.NC;
    memoMoving_.push_back(s);
    memoMoves_[s] = 1;
  }
  // Views are built only when no position moves at all. Every order's candidates then carry over
  // from pass to pass, losing only the parts MarkPlaced removes.
  memoViewsValid_ = memoFixed_ && memoMoving_.empty();
  if (memoViewsValid_) {
    for (int t = 0; t < 7; ++t) {
      if (static_cast<int>(memoViews_[t].cand.size()) < n) memoViews_[t].Reserve(n);
      scratch_.clear();
      for (std::int32_t pos : memoOrder_[t]) scratch_.push_back(arr_[pos]);
      memoViews_[t].Build(parts_.data(), scratch_.data(), n, false);
    }
  }
}

void CalculationDriver::FinishMemoPass() {
  // arr_ := arr_ in the pass's last order.
  if (memoFixed_) {
    scratch_.clear();
    // Only moved positions change. With memoFixed_ each receives a part with the same keys, so
    // later sorts repeat the same orders and the memo stays valid.
    for (std::int32_t s : memoMoving_) scratch_.push_back(arr_[memoEnd_[s]]);
    for (std::size_t k = 0; k < memoMoving_.size(); ++k) arr_[memoMoving_[k]] = scratch_[k];
  } else {
    scratch_.assign(arr_.begin(), arr_.end());
    // Otherwise arr_ is permuted in full, and the memo is dropped below.
    for (std::size_t s = 0; s < arr_.size(); ++s) arr_[s] = scratch_[memoEnd_[s]];
  }
  memoValid_ = memoFixed_;
  memoViewsValid_ = memoViewsValid_ && memoValid_;
}

void CalculationDriver::CompactMemo() {
  // A placed part on a position that no pass moves never comes back into an order.
  for (auto& order : memoOrder_) {
    std::size_t k = 0;
    for (std::int32_t pos : order)
      if (memoMoves_[pos] || !parts_[arr_[pos]].Placed) order[k++] = pos;
    order.resize(k);
  }
}

void CalculationDriver::Commit(int m, const PlacementEngine& e) {
  const int c = e.BestCount();
  // An attempt that placed nothing returns before the sheet is touched.
  if (c <= 0) return;
  const int s = e.BestSheet;
  List& sheet = slot_.LayoutSheets[m][s];
  std::vector<Detail>& details = slot_.LayoutDetails[m];
  sheet.FreeArea = e.BestFreeArea;
  sheet.PlacedCount = static_cast<std::uint16_t>(c);
  sheet.Used = 1;
  sheet.Copies = 1;
  const int serials = static_cast<int>(bestPosOfSerial_.size());
  // bestPosOfSerial_ maps a serial to its slot in the best attempt. The second loop clears it on
  // use, so a serial listed twice is placed once.
  for (int q = 0; q < c; ++q) {
    const std::int32_t serial = e.BestDetail[q];
    if (serial >= 0 && serial < serials) bestPosOfSerial_[serial] = q;
  }
  const bool transposed = e.BestTransposed == 1;
  for (int k = 0; k < c; ++k) {
    const std::int32_t serial = e.BestDetail[k];
    if (serial < 0 || serial >= serials || partOfSerial_[serial] < 0) continue;
    const int q = bestPosOfSerial_[serial];
    if (q < 0) continue;
    bestPosOfSerial_[serial] = -1;
    HotPart& p = parts_[partOfSerial_[serial]];
    if (p.Placed != 0) continue;
    Detail& d = details[p.Record];
    MarkPlaced(p);
    d.Placed = 1;
    d.Sheet = s;
    // On a transposed attempt a rotatable part's flag is inverted and X and Y are exchanged. TL
    // and TT move the position from the usable area onto the sheet.
    if (d.Rotation != 0) d.Rotated = transposed ? (e.BestRotated[q] ? 0 : 1) : e.BestRotated[q];
    if (transposed) {
      d.PosX = e.BestY[q] + sheet.TL;
      d.PosY = e.BestX[q] + sheet.TT;
    } else {
      d.PosX = e.BestX[q] + sheet.TL;
      d.PosY = e.BestY[q] + sheet.TT;
    }
  }
  // Clears the slots of serials that were skipped, so the array is all -1 again for the next
  // sheet.
  for (int q = 0; q < c; ++q) {
    const std::int32_t serial = e.BestDetail[q];
    if (serial >= 0 && serial < serials) bestPosOfSerial_[serial] = -1;
  }
}

void CalculationDriver::MarkPlaced(HotPart& p) {
  // Keeps every count and index in step: placed_ for candidate lists, unplacedCount_ per row, the
  // joint and oriented counts that steer LayoutSheet, the area index and any memo views.
  p.Placed = 1;
  placed_[p.Record] = 1;
  --unplacedCount_[p.NC];
  unplacedJoint_ -= p.Rotation == 2;
  unplacedOriented_ -= p.Rotation == 0 && !(p.X == p.Y);
  areaIndex_.Remove(p.Record);
  if (memoViewsValid_)
    for (CandidateView& v : memoViews_) v.Remove(p.Record);
}

void CalculationDriver::MarkRepeats(int m, int s, const PlacementEngine& e) {
  std::vector<List>& sheets = slot_.LayoutSheets[m];
  std::vector<Detail>& details = slot_.LayoutDetails[m];
  if (s < 0 || s >= static_cast<int>(sheets.size())) return;
  // The template: the parts the sheet's own layout holds, per part row.
  templateRows_.clear();
  int templateTotal = 0;
  for (int q = 0; q < e.BestCount(); ++q) {
    const std::int32_t serial = e.BestDetail[q];
    if (serial < 0 || serial >= static_cast<int>(partOfSerial_.size()) || partOfSerial_[serial] < 0) continue;
    const Detail& d = details[partOfSerial_[serial]];
    if (d.Placed != 1 || d.Sheet != s) continue;
    // templateCount_ is all zero on entry, being reset at the end, so a row's first part adds it
    // to templateRows_.
    if (templateCount_[d.NC]++ == 0) templateRows_.push_back(d.NC);
    ++templateTotal;
  }
  bool flagsTaken = false;
  for (int b = 0; b < static_cast<int>(sheets.size()); ++b) {
    // Only unused sheets with the same NC as the template are candidates.
    if (b == s || sheets[b].NC != sheets[s].NC || sheets[b].Used != 0) continue;
    bool enough = true;
    // Example: a template with 2 parts of row 4 and 1 of row 7 needs at least 2 and 1 unplaced
    // parts of those rows.
    for (std::int32_t r : templateRows_) enough = enough && unplacedCount_[r] >= templateCount_[r];
    // The counts change only when a sheet repeats the layout: no later sheet can either.
    if (!enough) break;
    if (templateTotal > 0 && !flagsTaken) {
      // The n-th copy of a row on a repetition lies as the n-th of that row on the template.
      flagsTaken = true;
      int at = 0;
      for (std::int32_t r : templateRows_) {
        templateStart_[r] = at;
        at += templateCount_[r];
        needCount_[r] = 0;
      }
      templateFlags_.assign(at, 0);
      // The flags are taken from the template's parts in arr_ order, the n-th part of a row giving
      // slot n of that row.
      for (std::int32_t x : arr_) {
        const Detail& d = details[parts_[x].Record];
        if (d.Placed == 1 && d.Sheet == s && needCount_[d.NC] < templateCount_[d.NC])
          templateFlags_[templateStart_[d.NC] + needCount_[d.NC]++] = d.Rotated;
      }
    }
    if (templateTotal > 0) {
      for (std::int32_t r : templateRows_) needCount_[r] = templateCount_[r];
      int left = templateTotal;
      // The first unplaced parts of each row in arr_ order fill the repetition.
      for (std::int32_t x : arr_) {
        if (left == 0) break;
        HotPart& p = parts_[x];
        if (p.Placed != 0 || needCount_[p.NC] == 0) continue;
        // Example: with template count 3, the needs 3, 2 and 1 give nth 0, 1 and 2 in turn.
        const std::int32_t nth = templateCount_[p.NC] - needCount_[p.NC];
        --needCount_[p.NC];
        --left;
        MarkPlaced(p);
        Detail& d = details[p.Record];
        d.Placed = 1;
        d.Sheet = b;
        d.Rotated = templateFlags_[templateStart_[p.NC] + nth];
      }
    }
    sheets[b].Used = 1;
    sheets[b].CopyOf = s;
    ++sheets[s].Copies;
    // Each repetition counts as a sheet done and reports progress like a laid-out sheet.
    ++sheetsDone_;
    Progress();
  }
  // Resets only the rows used, leaving templateCount_ all zero for the next call.
  for (std::int32_t r : templateRows_) templateCount_[r] = 0;
}

void CalculationDriver::Progress() {
  if (ReportProgress) ReportProgress(sheetsDone_);
}

void CalculationDriver::ApplyPartOrder(int m) {
  // details := details in the order of arr_, in place, cycle by cycle.
  std::vector<Detail>& details = slot_.LayoutDetails[m];
  const int n = static_cast<int>(arr_.size());
  drawn_.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    // arr_ is a permutation, and details[k] takes details[arr_[k]]. Example: arr_ {2, 0, 1} holds
    // d0, moves d2 to 0 and d1 to 2, then puts d0 at 1. drawn_ marks positions already done, so
    // each cycle is followed once.
    if (drawn_[i] || arr_[i] == i) continue;
    Detail held = std::move(details[i]);
    int k = i;
    for (;;) {
      drawn_[k] = 1;
      const int from = arr_[k];
      if (from == i) {
        details[k] = std::move(held);
        break;
      }
      details[k] = std::move(details[from]);
      k = from;
    }
  }
}

}  // namespace kelvara
