/*
 * Runs the commands that sort, delete, clear and set fields on the job's tables. Rows are named by
 * bookmarks. ForRows visits each marked row, sets its fields, posts it and returns to the row that
 * was current; an empty list acts on the current row. Deleting drawn parts also drops their shape
 * records. Removing bands blanks the band names of the parts and notifies the ui. Renumber follows
 * every sort and most deletes.
 */
#include "ui/data/table_commands.h"

#include <algorithm>

namespace kelvara {

const char* SortField(SortColumn column) {
  switch (column) {
    case SortColumn::Material: return "Num";
    case SortColumn::X: return "X";
    case SortColumn::Y: return "Y";
    case SortColumn::Quantity: return "Q";
    case SortColumn::Rotation: return "Rotation";
  }
  // Reached only for a value outside the enumerators.
  return "NC";
}

// One bit per side with a positive trim: left 1, top 2, right 4, bottom 8. Example: left 5, top 0,
// right 3, bottom 0 gives 1 | 4 = 5.
int TrimMask(double left, double top, double right, double bottom) {
  return (left > 0 ? 1 : 0) | (top > 0 ? 2 : 0) | (right > 0 ? 4 : 0) | (bottom > 0 ? 8 : 0);
}

TableCommands::TableCommands(JobTables& tables, std::vector<ShapeRecord>& shapeList)
    : t_(tables), shapes_(shapeList) {}

std::array<bool, 5>& TableCommands::Directions(const Table& t) {
  // The parts table has its own direction flags; every other table shares the sheet flags.
  return &t == &t_.rxD ? partsAscending_ : sheetsAscending_;
}

bool TableCommands::Ascending(const Table& t, SortColumn column) const {
  const auto& d = &t == &t_.rxD ? partsAscending_ : sheetsAscending_;
  return d[static_cast<std::size_t>(column)];
}

void TableCommands::Sort(Table& table, SortColumn column) {
  // Rotation sorts only the parts table. The flag is flipped after each sort, so sorting the same
  // column again reverses the order.
  if (column == SortColumn::Rotation && &table != &t_.rxD) return;
  bool& ascending = Directions(table)[static_cast<std::size_t>(column)];
  table.Sort(SortField(column), ascending);
  ascending = !ascending;
  t_.Renumber(table);
}

template <class F>
void TableCommands::ForRows(Table& t, const Marks& marks, F&& f) {
  if (marks.empty()) {
    f(t);  // on an empty table the first field set starts a new row
    t.Post();
    return;
  }
  // The current row is restored only if it had a nonzero bookmark. Marks whose row is no longer
  // found are skipped.
  const Table::Bookmark keep = t.GetBookmark();
  for (Table::Bookmark b : marks) {
    if (!t.GotoBookmark(b)) continue;
    f(t);
    t.Post();
  }
  if (keep) t.GotoBookmark(keep);
}

void TableCommands::RemoveOutlines(std::int64_t fold) {
  shapes_.erase(std::remove_if(shapes_.begin(), shapes_.end(), [fold](const ShapeRecord& s) { return s.Id == fold; }),
                shapes_.end());
}

int TableCommands::DeleteRows(Table& t, const Marks& marks, bool removeOutlines) {
  // A pending edit is posted first, so the deletes start from a posted table. Only rows that are
  // found are counted.
  if (t.state() != TableState::Browse) t.Post();
  int deleted = 0;
  for (Table::Bookmark b : marks) {
    if (!t.GotoBookmark(b)) continue;
    // Only parts whose PD is "A" take their outlines along, matched through the Fold field to the
    // Id of the shape records.
    if (removeOutlines && t.AsString("PD") == "A") RemoveOutlines(t.AsInt("Fold"));
    t.Delete();
    ++deleted;
  }
  return deleted;
}

int TableCommands::DeleteSheetRows(const Marks& marks) {
  const int n = DeleteRows(t_.rxM, marks, false);
  t_.Renumber(t_.rxM);
  return n;
}

int TableCommands::DeletePartRows(const Marks& marks) {
  Table& d = t_.rxD;
  if (d.Empty()) return 0;
  Marks rows = marks;
  // With no marks, the current part is deleted.
  if (rows.empty()) rows.push_back(d.GetBookmark());
  const int n = DeleteRows(d, rows, true);
  t_.Renumber(d);
  return n;
}

int TableCommands::DeleteBandRows(const Marks& marks) {
  Table& b = t_.rxT;
  if (b.Empty()) return 0;
  std::vector<std::string> names;
  // Band names are collected before the delete, because they cannot be read from the rows
  // afterwards.
  for (Table::Bookmark m : marks)
    if (b.GotoBookmark(m)) names.push_back(b.AsString("NameE"));
  const int n = DeleteRows(b, marks, false);
  for (int i = 0; i < t_.rxD.Count(); ++i) {
    const std::string band = Table::ValueText(t_.rxD.GetAt(i, "NameE"));
    if (std::find(names.begin(), names.end(), band) != names.end()) t_.rxD.SetAt(i, "NameE", std::string());
  }
  t_.Renumber(b);
  b.First();
  t_.ui.BandsChanged();
  return n;
}

int TableCommands::DeleteListRows(Table& table, const Marks& marks) {
  if (table.Empty()) return 0;
  const int n = DeleteRows(table, marks, false);
  t_.Renumber(table);
  table.First();
  return n;
}

int TableCommands::DeleteMarkedJobRows(const Marks& sheets, const Marks& parts) {
  int n = 0;
  // Sheets first, then parts; an empty table is skipped.
  for (auto [table, marks] : {std::pair{&t_.rxM, &sheets}, std::pair{&t_.rxD, &parts}}) {
    if (table->Empty()) continue;
    n += DeleteRows(*table, *marks, false);
    t_.Renumber(*table);
    table->First();
  }
  return n;
}

void TableCommands::ClearTable(Table& table) {
  table.Clear();
  if (&table == &t_.rxD) shapes_.clear();
  if (&table == &t_.rxT) {
    for (int i = 0; i < t_.rxD.Count(); ++i) t_.rxD.SetAt(i, "NameE", std::string());
    t_.ui.BandsChanged();
  }
}

// Only sheets, parts and shapes are cleared; the band table and the parts' band names stay as they
// are.
void TableCommands::ClearTables() {
  t_.rxM.Clear();
  t_.rxD.Clear();
  shapes_.clear();
}

void TableCommands::MultiplyQuantities(const Marks& marks, int n) {
  if (t_.rxD.Empty()) return;
  ForRows(t_.rxD, marks, [n](Table& t) { t.Set("Q", t.AsInt("Q") * n); });
}

void TableCommands::SetRotation(const Marks& marks, int rule) {
  if (t_.rxD.Empty()) return;
  ForRows(t_.rxD, marks, [rule](Table& t) { t.Set("Rotation", static_cast<std::int64_t>(rule)); });
}

void TableCommands::ApplyTrims(const Marks& marks, const Trims& tr) {
  ForRows(t_.rxM, marks, [&tr](Table& t) {
    t.Set("TL", tr.left);
    t.Set("TT", tr.top);
    t.Set("TR", tr.right);
    t.Set("TB", tr.bottom);
    t.Set("PT", static_cast<std::int64_t>(TrimMask(tr.left, tr.top, tr.right, tr.bottom)));
  });
}

bool TableCommands::ApplyBands(const Marks& marks, const SideBands& bands) {
  Table& d = t_.rxD;
  if (d.Empty()) return false;
  // Returns false when nothing can apply: an empty parts table, or no marks while the current
  // part's PD is not "D".
  if (marks.empty() && d.AsString("PD") != "D") return false;
  auto apply = [&bands](Table& t) {
    if (t.AsString("PD") != "D") return;  // AutoCAD parts keep their sides
    static constexpr std::array<const char*, 4> kNames{"NameEL", "NameET", "NameER", "NameEB"};
    static constexpr std::array<const char*, 4> kFlags{"EL", "ET", "ER", "EB"};
    for (std::size_t i = 0; i < 4; ++i) {
      // An empty band name is stored as "-", and the side's flag is 1 only for a real name.
      const std::string name = bands[i].empty() ? std::string("-") : bands[i];
      t.Set(kNames[i], name);
      t.Set(kFlags[i], static_cast<std::int64_t>(name != "-" ? 1 : 0));
    }
  };
  ForRows(d, marks, apply);
  return true;
}

void TableCommands::ApplyMaterial(Table& table, const Marks& marks, int material) {
  // Name and saw width are looked up once for all rows; the saw width is written only to sheets.
  const std::string name = t_.MaterialName(material);
  const bool sheets = &table == &t_.rxM;
  const double kw = t_.SawWidthOf(name);
  ForRows(table, marks, [&](Table& t) {
    t.Set("Num", static_cast<std::int64_t>(material));
    t.Set("Name", name);
    if (sheets) t.Set("KW", kw);
  });
}

}  // namespace kelvara
