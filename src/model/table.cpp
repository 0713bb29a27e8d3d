/*
 * Holds a table of rows in memory, with a current-row cursor, a filtered view and edit states.
 * rows_ keeps every row in physical order, and visible_ maps view positions to physical indexes,
 * rebuilt from the filter. The positions used by current_, Count, GetAt and MoveTo are view
 * positions, while Row::id bookmarks survive sorting and deletes. Writes go through Set, which
 * enters Edit from Browse and coerces each value to its field type; Post or Cancel end the edit
 * and call the hooks. Observers hear each change unless DisableControls is in force, and the last
 * EnableControls sends one reset.
 */
#include "model/table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/cp1251.h"
#include "core/number_text.h"

namespace kelvara {
namespace {

const Value kNull{};

// Null sorts before any value. If either side is a string, both compare as case-folded text;
// otherwise both compare as numbers, int64 cast to double. As text, "10" sorts before "9".
int CompareValues(const Value& a, const Value& b) {
  const bool an = std::holds_alternative<std::monostate>(a);
  const bool bn = std::holds_alternative<std::monostate>(b);
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b)) {
    std::string x = Table::ValueText(a), y = Table::ValueText(b);
    // Case-insensitive over code page 1251, so Cyrillic letters fold as well.
    std::string cx = Utf8ToCp1251(x), cy = Utf8ToCp1251(y);
    auto fold = [](unsigned char c) -> unsigned char {
      if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
      // In code page 1251 the bytes 0xE0..0xFF are the lowercase Cyrillic letters; they fold to
      // 0xC0..0xDF.
      if (c >= 0xE0) return static_cast<unsigned char>(c - 32);
      if (c == 0xB8) return 0xA8;  // ё
      return c;
    };
    const std::size_t n = std::min(cx.size(), cy.size());
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char p = fold(static_cast<unsigned char>(cx[i]));
      const unsigned char q = fold(static_cast<unsigned char>(cy[i]));
      if (p != q) return p < q ? -1 : 1;
    }
    // A text that is a prefix of the other sorts first.
    return cx.size() == cy.size() ? 0 : (cx.size() < cy.size() ? -1 : 1);
  }
  auto num = [](const Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
  };
  const double x = num(a), y = num(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

Table::Table(std::string name, std::vector<FieldDef> fields) : name_(std::move(name)), fields_(std::move(fields)) {}

int Table::FieldIndex(std::string_view field) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name == field) return static_cast<int>(i);
  return -1;
}

int Table::RequireField(std::string_view field) const {
  const int i = FieldIndex(field);
  if (i < 0) throw std::out_of_range("table " + name_ + " has no field " + std::string(field));
  return i;
}

// A null filter keeps every row.
void Table::Rebuild() {
  visible_.clear();
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!filter_ || filter_(rows_[i])) visible_.push_back(static_cast<int>(i));
}

// Returns -1 when the physical row is hidden by the filter.
int Table::VisibleOfPhysical(int phys) const {
  for (std::size_t i = 0; i < visible_.size(); ++i)
    if (visible_[i] == phys) return static_cast<int>(i);
  return -1;
}

void Table::Notify(const std::function<void(TableObserver*)>& f) {
  if (disabled_ > 0) return;
  // Iterates a copy, so an observer may add or remove observers while it is notified.
  for (auto* o : std::vector<TableObserver*>(observers_)) f(o);
}

void Table::NotifyReset() {
  Notify([](TableObserver* o) { o->TableReset(); });
}

// Clamps into the view, -1 when it is empty; nothing is sent when the position does not change.
void Table::SetCurrent(int pos) {
  if (visible_.empty()) pos = -1;
  else pos = std::clamp(pos, 0, Count() - 1);
  if (pos == current_) return;
  current_ = pos;
  Notify([pos](TableObserver* o) { o->CurrentChanged(pos); });
}

// Past the end it sets eof and lands on the last row; below 0 it lands on the first. Both of
// these, and an empty view, return false.
bool Table::MoveTo(int pos) {
  if (state_ != TableState::Browse) Post();
  eof_ = false;
  if (visible_.empty()) {
    eof_ = true;
    return false;
  }
  if (pos >= Count()) {
    eof_ = true;
    SetCurrent(Count() - 1);
    return false;
  }
  if (pos < 0) {
    SetCurrent(0);
    return false;
  }
  SetCurrent(pos);
  return true;
}

bool Table::First() { return MoveTo(0); }
bool Table::Last() { return MoveTo(Count() - 1); }
bool Table::Next() { return MoveTo(current_ + 1); }
bool Table::Prior() { return MoveTo(current_ - 1); }

void Table::NewRow(int physicalPos) {
  if (state_ != TableState::Browse) Post();
  // A false beforeInsert aborts with the table in Browse, since any pending edit was already
  // posted.
  if (beforeInsert && !beforeInsert(*this)) return;
  Row r;
  r.id = nextId_++;
  r.values.assign(fields_.size(), Value{});
  physicalPos = std::clamp(physicalPos, 0, static_cast<int>(rows_.size()));
  // Appending to an unfiltered table that shows every row adds the row to the view alone.
  const bool plainAppend = !filter_ && physicalPos == static_cast<int>(rows_.size()) && visible_.size() == rows_.size();
  rows_.insert(rows_.begin() + physicalPos, std::move(r));
  if (plainAppend) visible_.push_back(physicalPos);
  else Rebuild();
  int pos = plainAppend ? static_cast<int>(visible_.size()) - 1 : VisibleOfPhysical(physicalPos);
  // A row the filter rejects stays in visible_, in physical order, only until the next Rebuild.
  if (pos < 0) {  // a new row always shows, even where the filter would hide it
    visible_.push_back(physicalPos);
    std::sort(visible_.begin(), visible_.end());
    pos = VisibleOfPhysical(physicalPos);
  }
  state_ = TableState::Insert;
  eof_ = false;
  current_ = pos;
  Notify([pos](TableObserver* o) { o->RowInserted(pos); });
  Notify([pos](TableObserver* o) { o->CurrentChanged(pos); });
  if (onNewRecord) onNewRecord(*this);
}

void Table::Append() { NewRow(static_cast<int>(rows_.size())); }

void Table::Insert() {
  if (state_ != TableState::Browse) Post();
  // The new row goes before the current row physically; with no current row it is appended.
  NewRow(current_ < 0 ? static_cast<int>(rows_.size()) : PhysicalOf(current_));
}

void Table::Edit() {
  // Outside Browse it does nothing; on an empty view it appends a row instead of editing.
  if (state_ != TableState::Browse) return;
  if (visible_.empty()) {
    Append();
    return;
  }
  // Copy kept so Cancel can restore the row.
  backup_ = rows_[PhysicalOf(current_)];
  state_ = TableState::Edit;
  if (beforeEdit) beforeEdit(*this);
}

void Table::Post() {
  if (state_ == TableState::Browse) return;
  // beforePost runs while the state is still Insert or Edit; afterPost runs after the state is
  // Browse.
  if (beforePost) beforePost(*this);
  state_ = TableState::Browse;
  const int pos = current_;
  Notify([pos](TableObserver* o) { o->RowChanged(pos); });
  if (afterPost) afterPost(*this);
}

void Table::Cancel() {
  if (state_ == TableState::Browse) return;
  // An onCancel that returns true turns the cancel into a Post.
  if (onCancel && onCancel(*this)) {
    Post();
    return;
  }
  const int pos = current_;
  if (state_ == TableState::Insert) {
    state_ = TableState::Browse;
    // Cancelling an insert removes the new row; cancelling an edit restores the backup.
    rows_.erase(rows_.begin() + PhysicalOf(pos));
    Rebuild();
    Notify([pos](TableObserver* o) { o->RowRemoved(pos); });
    current_ = -1;
    SetCurrent(pos);
  } else {
    rows_[PhysicalOf(pos)] = backup_;
    state_ = TableState::Browse;
    Notify([pos](TableObserver* o) { o->RowChanged(pos); });
  }
}

void Table::Delete() {
  if (current_ < 0) return;
  // Any pending insert or edit is dropped without hooks, so deleting a just-inserted row simply
  // removes it.
  state_ = TableState::Browse;
  const int pos = current_;
  rows_.erase(rows_.begin() + PhysicalOf(pos));
  Rebuild();
  Notify([pos](TableObserver* o) { o->RowRemoved(pos); });
  current_ = -1;
  // The cursor stays at the same position, clamped to the shorter view.
  SetCurrent(pos);
}

// Drops every row without hooks; the reset is not sent while controls are disabled.
void Table::Clear() {
  rows_.clear();
  visible_.clear();
  state_ = TableState::Browse;
  current_ = -1;
  eof_ = true;
  NotifyReset();
}

const Value& Table::Get(std::string_view field) const {
  // With no current row the result is null, even for an unknown field.
  if (current_ < 0) return kNull;
  return rows_[PhysicalOf(current_)].values[RequireField(field)];
}

bool Table::IsNull(std::string_view field) const {
  return std::holds_alternative<std::monostate>(Get(field));
}

namespace {
// Whole part of a number, stopping at the ends of 64 bits; NaN gives 0.
std::int64_t WholeOf(double d) {
  // Truncates toward zero, and the clamp keeps the cast defined: 2.9 gives 2, -2.9 gives -2, 1e30
  // gives 9.2e18.
  if (std::isnan(d)) return 0;
  constexpr double kEnd = 9.2e18;  // inside the int64 range
  return static_cast<std::int64_t>(std::clamp(d, -kEnd, kEnd));
}

std::int64_t ToInt(const Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return WholeOf(*d);
  if (auto* s = std::get_if<std::string>(&v)) {
    if (auto n = ParseNumber(*s)) return WholeOf(*n);
  }
  // Null and text that is not a number give 0.
  return 0;
}
double ToFloat(const Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return ParseNumber(*s).value_or(0.0);
  return 0;
}
}  // namespace

std::int64_t Table::AsInt(std::string_view field) const { return ToInt(Get(field)); }
std::int64_t Table::IntAt(int pos, std::string_view field) const { return ToInt(GetAt(pos, field)); }
double Table::FloatAt(int pos, std::string_view field) const { return ToFloat(GetAt(pos, field)); }
double Table::AsFloat(std::string_view field) const { return ToFloat(Get(field)); }
std::string Table::AsString(std::string_view field) const { return ValueText(Get(field)); }

std::string Table::ValueText(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return FormatShortest(*d);
  return {};
}

Value Table::Coerce(int fieldIndex, Value v) const {
  // Null stays null in every field type.
  if (std::holds_alternative<std::monostate>(v)) return v;
  const FieldDef& f = fields_[fieldIndex];
  switch (f.type) {
    case FieldType::Integer: {
      if (auto* s = std::get_if<std::string>(&v)) {
        auto n = ParseNumber(*s);
        // In an Integer field, text that is not a number becomes null.
        if (!n) return Value{};
        return std::clamp<std::int64_t>(WholeOf(*n), INT32_MIN, INT32_MAX);
      }
      std::int64_t n = ToInt(v);
      // Whole numbers are clamped to the int32 range: 3e9 becomes 2147483647.
      n = std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX);
      return n;
    }
    // Any nonzero value stores 1.
    case FieldType::Boolean: return static_cast<std::int64_t>(ToInt(v) != 0 ? 1 : 0);
    case FieldType::Float:
    case FieldType::Money: {
      if (auto* s = std::get_if<std::string>(&v)) {
        auto n = ParseNumber(*s);
        if (!n) return Value{};
        return *n;
      }
      return ToFloat(v);
    }
    case FieldType::String:
    case FieldType::Date: {
      std::string s = ValueText(v);
      // Text is cut to the capacity counted in UTF-8 characters, not bytes.
      if (f.capacity > 0 && Utf8Length(s) > static_cast<std::size_t>(f.capacity)) s = Utf8Left(s, f.capacity);
      return s;
    }
  }
  return v;
}

void Table::Set(std::string_view field, Value v) {
  // The field is checked first, so an unknown field throws even with no current row.
  const int fi = RequireField(field);
  // From Browse this enters Edit, which on an empty view appends a new row to write into.
  if (state_ == TableState::Browse) Edit();
  if (current_ < 0) return;
  rows_[PhysicalOf(current_)].values[fi] = Coerce(fi, std::move(v));
  const int pos = current_;
  Notify([pos](TableObserver* o) { o->RowChanged(pos); });
  if (onFieldChanged) onFieldChanged(*this, fi);
}

bool Table::SetTyped(std::string_view field, Value v) {
  const int fi = RequireField(field);
  Value coerced = Coerce(fi, std::move(v));
  // acceptTyped sees the coerced value and can refuse it, leaving the row unchanged.
  if (acceptTyped && !acceptTyped(*this, fields_[fi].name, coerced)) return false;
  Set(field, std::move(coerced));
  return true;
}

// Throws out_of_range for a position outside the view.
const Row& Table::RowAt(int pos) const { return rows_.at(visible_.at(pos)); }

const Value& Table::GetAt(int pos, std::string_view field) const {
  if (pos < 0 || pos >= Count()) return kNull;
  return rows_[PhysicalOf(pos)].values[RequireField(field)];
}

// Writes straight into the row: no Edit state, backup or onFieldChanged. Positions outside the
// view are ignored.
void Table::SetAt(int pos, std::string_view field, Value v) {
  if (pos < 0 || pos >= Count()) return;
  const int fi = RequireField(field);
  rows_[PhysicalOf(pos)].values[fi] = Coerce(fi, std::move(v));
  Notify([pos](TableObserver* o) { o->RowChanged(pos); });
}

Table::Bookmark Table::GetBookmark() const { return current_ < 0 ? 0 : rows_[PhysicalOf(current_)].id; }

// Only rows in the view count, so a row hidden by the filter is not valid.
bool Table::BookmarkValid(Bookmark b) const {
  for (int p : visible_)
    if (rows_[p].id == b) return true;
  return false;
}

bool Table::GotoBookmark(Bookmark b) {
  for (int i = 0; i < Count(); ++i)
    if (rows_[visible_[i]].id == b) return MoveTo(i);
  return false;
}

void Table::Sort(std::string_view field, bool ascending) {
  if (state_ != TableState::Browse) Post();
  const int fi = RequireField(field);
  const Bookmark keep = GetBookmark();
  // Sorts every physical row, hidden ones included; stable_sort keeps equal keys in their former
  // order.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
    const int c = CompareValues(a.values[fi], b.values[fi]);
    return ascending ? c < 0 : c > 0;
  });
  Rebuild();
  NotifyReset();
  current_ = -1;
  for (int i = 0; i < Count(); ++i)
    if (rows_[visible_[i]].id == keep) current_ = i;
  if (current_ < 0 && !visible_.empty()) current_ = 0;
}

void Table::SetFilter(std::function<bool(const Row&)> accept) {
  if (state_ != TableState::Browse) Post();
  filter_ = std::move(accept);
  Rebuild();
  NotifyReset();
  // Reset to -1 so SetCurrent always announces the move to the first row.
  current_ = -1;
  SetCurrent(0);
}

void Table::ClearFilter() { SetFilter(nullptr); }

bool Table::Locate(std::string_view field, const Value& v) {
  const int fi = RequireField(field);
  const Value want = Coerce(fi, v);
  for (int i = 0; i < Count(); ++i) {
    const Value& have = rows_[visible_[i]].values[fi];
    // Values match when they have the same kind and are equal, so text matches exactly, with case,
    // unlike Sort.
    if (have.index() == want.index() && have == want) return MoveTo(i);
    // Numbers of different kinds also match by value: an int64 2 matches a double 2.0.
    if (!std::holds_alternative<std::string>(have) && !std::holds_alternative<std::monostate>(have) &&
        !std::holds_alternative<std::monostate>(want) && !std::holds_alternative<std::string>(want) &&
        CompareValues(have, want) == 0)
      return MoveTo(i);
  }
  return false;
}

void Table::DisableControls() { ++disabled_; }

void Table::EnableControls() {
  // Calls nest; an extra EnableControls is ignored.
  if (disabled_ > 0 && --disabled_ == 0) NotifyReset();
}

void Table::AddObserver(TableObserver* o) { observers_.push_back(o); }

void Table::RemoveObserver(TableObserver* o) {
  // Removes every registration of the observer.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

}  // namespace kelvara
