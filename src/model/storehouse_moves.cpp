/*
 * Runs the storehouse commands on rxMat and the sheets table rxM through JobTables. Each command
 * first posts any pending edit, then addresses rows by bookmark, so deletes and inserts shifting
 * positions do not disturb it. Confirmations and failures go through tables.ui, and every check
 * runs before any row changes. MoveToStorehouse appends while AllStorehouseRows has the filter
 * off, then deletes the sheet rows after the guard restores it. Renumbering follows each change
 * that adds, removes or reorders rows.
 */
#include "model/storehouse_moves.h"

#include "core/rounding.h"

namespace kelvara {
namespace {

// Keeps only bookmarks still in the view. It falls back to the current row only when nothing was
// marked at all, so marks that are all stale give an empty list and nothing happens.
std::vector<Table::Bookmark> RowsOrCurrent(const Table& t, const std::vector<Table::Bookmark>& marked) {
  std::vector<Table::Bookmark> rows;
  for (Table::Bookmark b : marked)
    if (t.BookmarkValid(b)) rows.push_back(b);
  if (rows.empty() && marked.empty() && t.Position() >= 0) rows.push_back(t.GetBookmark());
  return rows;
}

}  // namespace

// The filter state is captured here; Restore reapplies it only if it was on.
AllStorehouseRows::AllStorehouseRows(JobTables& t) : tables_(t), filtered_(t.rxMat.Filtered()) {
  if (filtered_) tables_.FilterStorehouse(false);
}

void AllStorehouseRows::Restore() {
  if (filtered_) tables_.FilterStorehouse(true);
  // Cleared so the destructor does nothing after an explicit Restore.
  filtered_ = false;
}

std::string NoStoreMaterialText(const JobTables& tables) {
  return tables.messages.Msg(Message::MaterialStorehouse) + ": " + tables.messages.Msg(Message::NoMaterialAssigned);
}

void ChooseStoreMaterial(JobTables& tables, int material) {
  if (tables.rxMat.state() != TableState::Browse) tables.rxMat.Post();
  // Any index outside 0..MaterialCount()-1 becomes -1 and returns before the view is touched.
  tables.storehouseMaterial = material >= 0 && material < tables.MaterialCount() ? material : -1;
  if (tables.storehouseMaterial < 0) return;
  tables.FilterStorehouse(false);
  tables.FilterStorehouse(true);
  tables.RenumberStorehouse();
  tables.rxMat.First();
}

void SortStorehouse(JobTables& tables, StoreOrder order) {
  static constexpr const char* kFields[] = {"X", "Y", "Q", "N"};
  // The enum order Length, Height, Quantity, Notes must match X, Y, Q, N here.
  tables.rxMat.Sort(kFields[static_cast<int>(order)], true);
  tables.RenumberStorehouse();
  // For Length, the row that was current stays current, since Sort keeps it by bookmark.
  if (order != StoreOrder::Length) tables.rxMat.First();
}

bool ClearStoreMaterial(JobTables& tables) {
  Table& store = tables.rxMat;
  if (store.state() != TableState::Browse) store.Post();
  // Returns false without asking when the view is empty or no material is chosen.
  if (store.Empty() || tables.storehouseMaterial < 0) return false;
  if (!tables.ui.Ask(tables.messages.Msg(Message::ClearStoreMaterial))) return false;
  // Notifications wait until EnableControls, which sends one reset.
  store.DisableControls();
  // Delete removes the current visible row, so only rows of the view go; rows hidden by the filter
  // stay.
  while (!store.Empty()) {
    store.First();
    store.Delete();
  }
  store.EnableControls();
  return true;
}

bool DeleteStoreRows(JobTables& tables, const std::vector<Table::Bookmark>& selected) {
  Table& store = tables.rxMat;
  if (store.state() != TableState::Browse) store.Post();
  if (store.Empty()) return false;
  if (!tables.ui.Ask(tables.messages.Msg(Message::DeleteSelectedRows))) return false;
  // The old position is restored by index; MoveTo clamps it if the view got shorter. An empty
  // selection still asks and returns true.
  const int keep = store.Position();
  for (Table::Bookmark b : selected)
    if (store.GotoBookmark(b)) store.Delete();
  tables.RenumberStorehouse();
  store.MoveTo(keep);
  return true;
}

MoveResult MoveToTableOfSheets(JobTables& tables, const std::vector<Table::Bookmark>& selected) {
  MoveResult result;
  Table& store = tables.rxMat;
  Table& sheets = tables.rxM;
  if (store.state() != TableState::Browse) store.Post();
  if (store.Empty()) return result;
  if (tables.storehouseMaterial < 0) {
    tables.ui.ShowFailure(NoStoreMaterialText(tables));
    result.status = MoveStatus::NoStoreMaterial;
    return result;
  }
  const std::vector<Table::Bookmark> rows = RowsOrCurrent(store, selected);
  if (rows.empty()) return result;
  // Every row is checked before any moves: a stock can never go below 0.
  for (Table::Bookmark b : rows) {
    store.GotoBookmark(b);
    const std::int64_t q = store.AsInt("Q"), qm = store.AsInt("QM");
    // Q = 5 with QM = 6 fails here; QM = 0 passes but moves nothing.
    if (qm < 0 || qm > q) {
      result.status = MoveStatus::BadQuantity;
      result.badRow = static_cast<int>(store.AsInt("NC"));
      tables.ui.ShowFailure(tables.messages.Msg(Message::MaterialStorehouse) + ": " +
                            tables.messages.Msg(Message::QuantityToLoad) + ", " + tables.messages.Msg(Message::No) +
                            std::to_string(result.badRow));
      return result;
    }
  }
  if (!tables.ui.Ask(tables.messages.Msg(Message::MoveMarkedToSheets))) {
    result.status = MoveStatus::Declined;
    return result;
  }

  // Only the current row keeps its sizes as they are; a selection is rounded to Decimals (the
  // sheets' own post rule rounds both alike).
  const bool roundSizes = !selected.empty();
  const int decimals = tables.options.Decimals;
  const std::string name = tables.MaterialName(tables.storehouseMaterial);
  const double kw = tables.SawWidthOf(name);
  if (sheets.state() != TableState::Browse) sheets.Post();
  // Each Insert goes before the current row and makes the new row current, so every row lands at
  // the top: moving A then B leaves B above A.
  sheets.First();
  for (Table::Bookmark b : rows) {
    if (!store.GotoBookmark(b)) continue;
    const std::int64_t qm = store.AsInt("QM");
    // Such rows are not counted in moved.
    if (qm == 0) continue;  // nothing to load from this row
    auto size = [&](const char* f) -> Value {
      if (store.IsNull(f)) return Value{};
      const double v = store.AsFloat(f);
      return roundSizes ? RoundTo(v, decimals) : v;
    };
    sheets.Insert();
    sheets.Set("X", size("X"));
    sheets.Set("Y", size("Y"));
    sheets.Set("Q", qm);
    sheets.Set("Num", store.Get("Num"));
    sheets.Set("Pr", std::string("R"));
    sheets.Set("Name", name);
    sheets.Set("KW", kw);
    sheets.Set("Note", store.AsString("N"));
    sheets.Post();

    // Q = 10 with QM = 4 gives a sheet of 4 and leaves Q = QM = 6 here.
    const std::int64_t left = store.AsInt("Q") - qm;
    store.Set("Q", left);
    store.Set("QM", left);
    store.Post();
    ++result.moved;
  }
  // Rows with nothing left go.
  store.DisableControls();
  // Walks backwards so deleting does not shift the rows still to visit. It removes every row of
  // the view with Q at or below 0, not only the rows just moved; a null Q stays.
  for (int i = store.Count() - 1; i >= 0; --i)
    if (!std::holds_alternative<std::monostate>(store.GetAt(i, "Q")) && store.IntAt(i, "Q") <= 0) {
      store.MoveTo(i);
      store.Delete();
    }
  store.EnableControls();
  tables.Renumber(sheets);
  tables.RenumberStorehouse();
  sheets.First();
  store.Last();
  result.status = MoveStatus::Moved;
  return result;
}

MoveResult MoveToStorehouse(JobTables& tables, const std::vector<Table::Bookmark>& marked) {
  MoveResult result;
  Table& sheets = tables.rxM;
  Table& store = tables.rxMat;
  if (sheets.state() != TableState::Browse) sheets.Post();
  // An empty sheets table returns Nothing.
  if (sheets.Empty()) return result;
  // The storehouse takes new rows only while a material is chosen: refuse before anything moves.
  if (tables.storehouseMaterial < 0) {
    tables.ui.ShowFailure(NoStoreMaterialText(tables));
    result.status = MoveStatus::NoStoreMaterial;
    return result;
  }
  // Stale marks give an empty list; the result is still Moved, with moved = 0.
  const std::vector<Table::Bookmark> rows = RowsOrCurrent(sheets, marked);
  {
    AllStorehouseRows all(tables);
    for (Table::Bookmark b : rows) {
      if (!sheets.GotoBookmark(b)) continue;
      store.Append();
      store.Set("X", sheets.Get("X"));
      store.Set("Y", sheets.Get("Y"));
      store.Set("Q", sheets.Get("Q"));
      // Q and QM both take the sheet's quantity.
      store.Set("QM", sheets.Get("Q"));
      store.Set("N", sheets.AsString("Note"));
      store.Set("Num", sheets.Get("Num"));
      store.Post();
      ++result.moved;
    }
  }
  // Runs after the guard has restored the filter; bookmarks no longer present are skipped.
  for (Table::Bookmark b : rows)
    if (sheets.GotoBookmark(b)) sheets.Delete();
  tables.Renumber(sheets);
  tables.RenumberStorehouse();
  result.status = MoveStatus::Moved;
  return result;
}

}  // namespace kelvara
