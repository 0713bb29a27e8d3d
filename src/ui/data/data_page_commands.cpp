// The table commands of the Data Preparing page: what its menus, buttons, keys and floating
// dialogs do, with their confirmations.
#include <algorithm>

#include "model/part_marks.h"
#include "ui/data/data_page.h"

namespace kelvara {
namespace {

// Reads the four trim fields of one row, in the order TL, TT, TR, TB, into a Trims value. The
// toolbar uses row 0 and the cell command uses the clicked row.
Trims TrimsOfRow(const Table& t, int row) {
  return {t.FloatAt(row, "TL"), t.FloatAt(row, "TT"), t.FloatAt(row, "TR"), t.FloatAt(row, "TB")};
}

}  // namespace

void DataPage::SortSheets(SortColumn column) { SortTable(sheetsGrid_, column); }

void DataPage::SortParts(SortColumn column) { SortTable(partsGrid_, column); }

// The GridEdit guard sits in an inner block so that it is gone before tablesChanged is emitted. An
// empty table returns from inside the block, which passes through the guard but skips the signal.
void DataPage::SortTable(JobGrid* grid, SortColumn column) {
  {
    GridEdit edit{grid};
    if (grid->table().Empty()) return;
    ctx_.commands.Sort(grid->table(), column);
  }
  emit tablesChanged();
}

// Clears the marks first, then marks every row of this grid only.
void DataPage::SelectAll(JobGrid* grid) {
  grid->UnmarkAll();
  grid->MarkAll();
}

void DataPage::ClearTable(JobGrid* grid) {
  {
    GridEdit edit{grid};
    if (!ctx_.Ask(Message::ClearTableQuestion)) return;
    ctx_.commands.ClearTable(grid->table());
  }
  emit tablesChanged();
}

// The two tables differ here. Sheets return without asking when nothing is marked. Parts need only
// a non-empty rxD and hand the marks, empty or not, to DeletePartRows.
void DataPage::DeleteSelectedRows(JobGrid* grid) {
  grid->FinishEditing();
  const Marks marks = grid->MarkedBookmarks();
  if (grid == sheetsGrid_) {
    if (marks.empty()) return;  // the sheets' command deletes marked rows only
    if (!ctx_.Ask(Message::DeleteSelectedRows)) return;
    ctx_.commands.DeleteSheetRows(marks);
  } else {
    if (ctx_.tables.rxD.Empty()) return;
    if (!ctx_.Ask(Message::DeleteSelectedRows)) return;
    ctx_.commands.DeletePartRows(marks);
  }
  // Marks are cleared before the grid follows the changed table, and listeners are told last.
  grid->UnmarkAll();
  grid->FollowTable();
  emit tablesChanged();
}

void DataPage::OpenMultiplier() {
  partsGrid_->FinishEditing();
  // The dialog opens only when rxD has rows. ApplyMultiplier later takes the factor from this
  // dialog and the marks as they are then.
  if (ctx_.tables.rxD.Empty()) return;
  multiplierDialog_->Open(partsGrid_);
}

// No guard is used because editing was ended when the dialog opened. FollowTable refreshes the
// grid before the signal.
void DataPage::ApplyMultiplier() {
  ctx_.commands.MultiplyQuantities(partsGrid_->MarkedBookmarks(), multiplierDialog_->factor());
  multiplierDialog_->hide();
  partsGrid_->FollowTable();
  emit tablesChanged();
}

void DataPage::SetRotationRule(int rule) {
  {
    GridEdit edit{partsGrid_};
    ctx_.commands.SetRotation(partsGrid_->MarkedBookmarks(), rule);
  }
  emit tablesChanged();
}

void DataPage::MarkPartRows() {
  {
    GridEdit edit{partsGrid_};
    if (ctx_.tables.rxD.Empty()) return;
    // MarkParts works on the whole of rxD, not on the grid's marked rows.
    MarkParts(ctx_.tables.rxD);
  }
  emit tablesChanged();
}

void DataPage::OpenTrimsFromToolbar() {
  sheetsGrid_->FinishEditing();
  const Table& m = ctx_.tables.rxM;
  // An empty rxM opens the dialog with default Trims. Otherwise it shows the trims of the first
  // sheet row, whatever the current row is.
  trimsDialog_->OpenOverGrid(sheetsGrid_, m.Empty() ? Trims{} : TrimsOfRow(m, 0));
}

void DataPage::OpenTrimsForCell(const QModelIndex& index, const QPoint& globalPos) {
  sheetsGrid_->FinishEditing();
  Table& m = ctx_.tables.rxM;
  // An invalid index, or a row at or beyond Count, returns with nothing opened. Otherwise the
  // table's position moves to the clicked row before its trims are read.
  if (!index.isValid() || index.row() >= m.Count()) return;
  m.MoveTo(index.row());
  trimsDialog_->OpenAtMouse(globalPos, TrimsOfRow(m, index.row()));
}

void DataPage::ApplyTrims() {
  ctx_.commands.ApplyTrims(sheetsGrid_->MarkedBookmarks(), trimsDialog_->Result());
  trimsDialog_->hide();
  sheetsGrid_->FollowTable();
  emit tablesChanged();
}

void DataPage::OpenBandsFromToolbar() {
  partsGrid_->FinishEditing();
  bandsDialog_->OpenOverGrid(partsGrid_);
}

void DataPage::OpenBandsForCell(const QModelIndex& index, const QPoint& globalPos) {
  partsGrid_->FinishEditing();
  Table& d = ctx_.tables.rxD;
  if (!index.isValid() || index.row() >= d.Count()) return;
  d.MoveTo(index.row());
  if (d.AsString("PD") != "D") return;  // AutoCAD parts carry no bands
  bandsDialog_->OpenAtMouse(globalPos, {d.AsString("NameEL"), d.AsString("NameET"), d.AsString("NameER"),
                                       d.AsString("NameEB")});
}

void DataPage::ApplyBands() {
  // With no marked rows on an AutoCAD part nothing changes and the dialog stays open.
  if (!ctx_.commands.ApplyBands(partsGrid_->MarkedBookmarks(), bandsDialog_->Result())) return;
  bandsDialog_->hide();
  partsGrid_->FollowTable();
  emit tablesChanged();
}

void DataPage::ChooseMaterial(JobGrid* grid, int material) {
  // Out-of-range numbers return before any edit ends. For example, with 3 materials, 3 or -1
  // changes nothing.
  if (material < 0 || material >= ctx_.tables.MaterialCount()) return;
  {
    GridEdit edit{grid};
    // The option is capped at 255, while ApplyMaterial still receives the uncapped number.
    ctx_.options.CurrentMaterial = static_cast<std::uint8_t>(std::min(material, 255));  // a byte option
    ctx_.commands.ApplyMaterial(grid->table(), grid->MarkedBookmarks(), material);
  }
  emit tablesChanged();
}

// Main menu commands on both tables.

void DataPage::SelectAllRows() {
  sheetsGrid_->MarkAll();
  partsGrid_->MarkAll();
}

void DataPage::ClearTables() {
  {
    // EditTables ends the edits of both grids. Its guard makes both grids follow their tables when
    // the block ends. A declined question returns without tablesChanged.
    GridEdit edit = EditTables();
    if (!ctx_.Ask(Message::ClearTables)) return;
    ctx_.commands.ClearTables();
  }
  emit tablesChanged();
}

void DataPage::DeleteMarkedRowsOfBoth() {
  {
    GridEdit edit = EditTables();
    if (!ctx_.Ask(Message::DeleteSelectedRows)) return;
    // The marks are read inside the guard and before UnmarkAll clears them.
    ctx_.commands.DeleteMarkedJobRows(sheetsGrid_->MarkedBookmarks(), partsGrid_->MarkedBookmarks());
    UnmarkAll();
  }
  emit tablesChanged();
}

void DataPage::ChooseMaterialForBoth(int material) {
  // Both boxes are set first, then each table gets the material on its own marked rows. Each
  // ChooseMaterial call emits tablesChanged itself, so a valid material emits it twice.
  SelectMaterial(material);
  ChooseMaterial(sheetsGrid_, material);
  ChooseMaterial(partsGrid_, material);
}

}  // namespace kelvara
