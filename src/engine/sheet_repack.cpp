#include "engine/sheet_repack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/weighted_run.h"

namespace kelvara {
namespace {

// The level of the driver in a move: "Normal".
constexpr int kMoveLevel = 1;
// The share of moves that fill the sheets with GuillotineFill instead of the driver, and its
// search nodes per sheet.
constexpr std::uint32_t kFillPercent = 50;
constexpr int kFillNodes = 4000;
// Spread of the random weight of a part row in a move, and the largest lean towards larger parts.
constexpr double kNoise = 0.3;
constexpr double kSizePreference = 0.6;

// Whether sheet s is cut: it has a layout of its own or repeats one (the sheet-by-sheet levels
// may also mark copies of a sheet left empty as its repetitions).
bool Cut(const std::vector<List>& sheets, int s) {
  return sheets[s].PlacedCount > 0 || (sheets[s].CopyOf >= 0 && sheets[sheets[s].CopyOf].PlacedCount > 0);
}

}  // namespace

SheetRepack::SheetRepack(const LayoutSlot& input, int m, const CalculationSettings& settings)
    : input_(input), m_(m), settings_(settings) {
  const std::vector<Detail>& details = input_.LayoutDetails[m_];
  std::int32_t lo = std::numeric_limits<std::int32_t>::max(), hi = -1;
  for (const Detail& d : details) {
    lo = std::min(lo, d.Serial);
    hi = std::max(hi, d.Serial);
  }
  serialBase_ = hi >= 0 ? lo : 0;
  const std::size_t span = hi >= lo ? static_cast<std::size_t>(hi - lo) + 1 : 0;
  inputOfSerial_.assign(span, -1);
  realArea_.assign(span, 0.0f);
  for (std::size_t i = 0; i < details.size(); ++i) {
    inputOfSerial_[details[i].Serial - serialBase_] = static_cast<std::int32_t>(i);
    realArea_[details[i].Serial - serialBase_] = details[i].Area;
  }
  work_.Reset(input_.MaterialCount());
  work_.MaterialActive[m_] = 1;
  slotOfSheet_.assign(input_.LayoutSheets[m_].size(), -1);
}

double SheetRepack::FillOf(const List& sheet) const {
  const List& own = sheet.CopyOf >= 0 ? current_.sheets[sheet.CopyOf] : sheet;
  return own.Area > 0 ? (own.Area - own.FreeArea) / own.Area : 0.0;
}

void SheetRepack::Start(MaterialLayout layout) {
  current_ = std::move(layout);
  currentOfSerial_.assign(inputOfSerial_.size(), -1);
  for (std::size_t i = 0; i < current_.details.size(); ++i) {
    const std::int64_t k = static_cast<std::int64_t>(current_.details[i].Serial) - serialBase_;
    if (k >= 0 && k < static_cast<std::int64_t>(currentOfSerial_.size())) currentOfSerial_[k] = static_cast<std::int32_t>(i);
  }
  movable_.clear();
  sheets_ = 0;
  for (std::size_t s = 0; s < current_.sheets.size(); ++s) {
    const List& sheet = current_.sheets[s];
    if (sheet.PlacedCount > 0) sheets_ += sheet.Copies;
    if (sheet.PlacedCount > 0 && sheet.CopyOf < 0 && sheet.Copies == 1) movable_.push_back(static_cast<std::int32_t>(s));
  }
}

int SheetRepack::PickFirst(RandomSource& random) const {
  // Half the moves take the least filled sheet, the others the less filled of two drawn.
  if (random.Below(2) == 0) {
    int best = movable_[0];
    for (int s : movable_)
      if (FillOf(current_.sheets[s]) < FillOf(current_.sheets[best])) best = s;
    return best;
  }
  const int a = movable_[random.Below(static_cast<std::uint32_t>(movable_.size()))];
  const int b = movable_[random.Below(static_cast<std::uint32_t>(movable_.size()))];
  return FillOf(current_.sheets[a]) <= FillOf(current_.sheets[b]) ? a : b;
}

bool SheetRepack::Move(std::uint32_t seed, const std::atomic<bool>* halt) {
  if (movable_.size() < 2) return true;
  RandomSource random(seed);
  const std::uint32_t draw = random.Below(100);
  const int k = std::min<int>(draw < 50 ? 2 : draw < 85 ? 3 : 4, static_cast<int>(movable_.size()));
  chosen_.clear();
  chosen_.push_back(PickFirst(random));
  while (static_cast<int>(chosen_.size()) < k) {
    const int s = movable_[random.Below(static_cast<std::uint32_t>(movable_.size()))];
    if (std::find(chosen_.begin(), chosen_.end(), s) == chosen_.end()) chosen_.push_back(s);
  }
  std::sort(chosen_.begin(), chosen_.end());
  for (std::size_t i = 0; i < chosen_.size(); ++i) slotOfSheet_[chosen_[i]] = static_cast<std::int32_t>(i);

  // The chosen sheets as they came in, and their parts not placed; parts of joint rotation keep
  // the way the material's parts lie, so they are taken as fixed in that orientation.
  std::vector<List>& sheets = work_.LayoutSheets[m_];
  std::vector<Detail>& details = work_.LayoutDetails[m_];
  sheets.clear();
  details.clear();
  for (int s : chosen_) sheets.push_back(input_.LayoutSheets[m_][s]);
  double oldSquares = 0;
  for (int s : chosen_) oldSquares += FillOf(current_.sheets[s]) * FillOf(current_.sheets[s]);
  for (const Detail& d : current_.details) {
    if (d.Placed != 1 || d.Sheet < 0 || slotOfSheet_[d.Sheet] < 0) continue;
    Detail fresh = input_.LayoutDetails[m_][inputOfSerial_[d.Serial - serialBase_]];
    if (fresh.Rotation == 2) {
      fresh.X = d.W();
      fresh.Y = d.H();
      fresh.Rotation = 0;
      fresh.Rotated = 0;
    }
    details.push_back(std::move(fresh));
  }
  for (int s : chosen_) slotOfSheet_[s] = -1;
  if (details.empty()) return true;

  if (random.Below(100) < kFillPercent) {
    FillWork(random);
  } else if (!DriveWork(random, halt)) {
    return false;
  }
  for (const Detail& d : details)
    if (d.Placed != 1) return true;  // a part found no room: the move is not taken
  long used = 0;
  double newSquares = 0;
  for (int s = 0; s < static_cast<int>(sheets.size()); ++s) {
    if (!Cut(sheets, s)) continue;
    ++used;
    const List& own = sheets[s].CopyOf >= 0 ? sheets[sheets[s].CopyOf] : sheets[s];
    const double fill = own.Area > 0 ? (own.Area - own.FreeArea) / own.Area : 0.0;
    newSquares += fill * fill;
  }
  if (used == static_cast<long>(chosen_.size()) && newSquares <= oldSquares * (1 + 1e-9)) return true;

  for (std::size_t i = 0; i < chosen_.size(); ++i) {
    List sheet = sheets[i];
    if (sheet.CopyOf >= 0) sheet.CopyOf = chosen_[sheet.CopyOf];
    current_.sheets[chosen_[i]] = std::move(sheet);
  }
  for (const Detail& d : details) {
    Detail& c = current_.details[currentOfSerial_[d.Serial - serialBase_]];
    c.Sheet = chosen_[d.Sheet];
    c.PosX = d.PosX;
    c.PosY = d.PosY;
    if (c.Rotation != 2) c.Rotated = d.Rotated;
  }
  MaterialLayout layout = std::move(current_);
  Start(std::move(layout));
  return true;
}

void SheetRepack::FillWork(RandomSource& random) {
  std::vector<List>& sheets = work_.LayoutSheets[m_];
  std::vector<Detail>& details = work_.LayoutDetails[m_];
  const float kw = m_ < static_cast<int>(settings_.MaterialKW.size()) ? settings_.MaterialKW[m_] : 0.0f;
  for (int i : SheetVisitOrder(sheets)) {
    items_.clear();
    itemDetail_.clear();
    for (std::size_t j = 0; j < details.size(); ++j) {
      const Detail& d = details[j];
      if (d.Placed) continue;
      items_.push_back(FillItem{d.X, d.Y, std::min(d.Area, d.X * d.Y), static_cast<std::uint8_t>(d.Rotation == 1)});
      itemDetail_.push_back(static_cast<std::int32_t>(j));
    }
    if (items_.empty()) return;
    List& sheet = sheets[i];
    fill_.Setup(sheet.UseX, sheet.UseY, kw, settings_.MinimalOffcut, settings_.FirstCutDirection);
    fill_.Fill(items_, kFillNodes, random, places_);
    if (places_.empty()) continue;
    sheet.PlacedCount = static_cast<std::uint16_t>(places_.size());
    sheet.Used = 1;
    sheet.Copies = 1;
    sheet.FreeArea = sheet.Area;
    for (const FillPlace& p : places_) {
      Detail& d = details[itemDetail_[p.item]];
      d.Placed = 1;
      d.Sheet = i;
      d.Rotated = p.turned;
      d.PosX = sheet.TL + p.x;
      d.PosY = sheet.TT + p.y;
      sheet.FreeArea -= d.Area;
    }
  }
}

bool SheetRepack::DriveWork(RandomSource& random, const std::atomic<bool>* halt) {
  const double power = kSizePreference * UnitOf(random.Next());
  const std::uint32_t rowSeed = random.Next();
  const auto weight = [&](std::uint16_t row) { return 1.0 + kNoise * (UnitOf(MixSeed(rowSeed, row)) - 0.5); };
  return DriveWeighed(work_, m_, settings_, kMoveLevel, weight, power, random, halt, realArea_, serialBase_);
}

MaterialLayout SheetRepack::Compacted() const {
  const std::vector<List>& sheets = current_.sheets;
  const int n = static_cast<int>(sheets.size());
  std::vector<int> to(n, -1);
  // Copies of a row share its priority, so they stand in index order among the visited sheets.
  std::vector<int> byRow = SheetVisitOrder(sheets);
  std::stable_sort(byRow.begin(), byRow.end(), [&](int a, int b) { return sheets[a].NC < sheets[b].NC; });
  std::vector<int> laid;
  for (std::size_t begin = 0, end; begin < byRow.size(); begin = end) {
    end = begin;
    while (end < byRow.size() && sheets[byRow[end]].NC == sheets[byRow[begin]].NC) ++end;
    // The row's layouts go to its first copies, in the order they stood.
    laid.clear();
    for (std::size_t r = begin; r < end; ++r)
      if (Cut(sheets, byRow[r])) laid.push_back(byRow[r]);
    for (std::size_t r = begin; r < end; ++r)
      if (!Cut(sheets, byRow[r])) laid.push_back(byRow[r]);
    for (std::size_t r = begin; r < end; ++r) to[laid[r - begin]] = byRow[r];
  }
  MaterialLayout out;
  out.sheets.resize(n);
  for (int i = 0; i < n; ++i) {
    List sheet = sheets[i];
    sheet.Serial = sheets[to[i]].Serial;
    if (sheet.CopyOf >= 0) sheet.CopyOf = to[sheet.CopyOf];
    out.sheets[to[i]] = std::move(sheet);
  }
  out.details = current_.details;
  for (Detail& d : out.details)
    if (d.Sheet >= 0 && d.Sheet < n) d.Sheet = to[d.Sheet];
  return out;
}

}  // namespace kelvara
