#pragma once
// The storehouse commands on the tables: choosing a material, sorting, clearing and deleting
// rows, and moving rows between the storehouse (rxMat) and the table of sheets (rxM). The
// storehouse is seen through its material filter; confirmations go through the tables' ui.
#include <string>
#include <vector>

#include "model/job_tables.h"

namespace kelvara {

// Switches the storehouse filter off for a command that must see every material, and back to
// its former state at the end.
class AllStorehouseRows {
 public:
  explicit AllStorehouseRows(JobTables& t);
  ~AllStorehouseRows() { Restore(); }
  AllStorehouseRows(const AllStorehouseRows&) = delete;
  AllStorehouseRows& operator=(const AllStorehouseRows&) = delete;
  void Restore();

 private:
  JobTables& tables_;
  bool filtered_;
};

// "Material Storehouse: No material is Assigned" in the current language.
std::string NoStoreMaterialText(const JobTables& tables);

// Choosing a material of the list (-1: an empty place): the view shows its rows, renumbered
// 1..k, the first one current.
void ChooseStoreMaterial(JobTables& tables, int material);

enum class StoreOrder { Length, Height, Quantity, Notes };  // X, Y, Q, N (without regard to case)
// "Sort by...": rxMat ascending on the field, the view renumbered; all but Length go to the
// first row.
void SortStorehouse(JobTables& tables, StoreOrder order);

// "Clear Storehouse from This Material": after the confirmation every row of the view goes.
bool ClearStoreMaterial(JobTables& tables);
// "Delete Selected Rows": after the confirmation the given rows go and the view is renumbered.
// False when the view is empty or the answer was No.
bool DeleteStoreRows(JobTables& tables, const std::vector<Table::Bookmark>& selected);

enum class MoveStatus {
  Nothing,          // nothing to move: no row in the view / the table
  Declined,         // the confirmation was answered No
  NoStoreMaterial,  // no material chosen in the storehouse: nothing moved, status shown
  BadQuantity,      // a row's "Quantity to Load" is below 0 or above its stock: nothing moved
  Moved,
};

struct MoveResult {
  MoveStatus status = MoveStatus::Nothing;
  int moved = 0;  // rows moved
  int badRow = 0; // BadQuantity: the storehouse row number (NC) at fault
};

// "Move to Table of Sheets": each selected storehouse row (in selection order; none selected:
// the current row) becomes a sheet row with Q = QM, inserted at the top of the table of sheets;
// the storehouse keeps Q - QM and rows left with nothing go. Every row is checked before
// anything moves.
MoveResult MoveToTableOfSheets(JobTables& tables, const std::vector<Table::Bookmark>& selected);

// "Move to Storehouse": each marked sheet row (none marked: the current row) becomes a storehouse
// row of its material with Q = QM = its quantity, then the sheet rows are deleted. Refused as a
// whole while no material is chosen in the storehouse.
MoveResult MoveToStorehouse(JobTables& tables, const std::vector<Table::Bookmark>& marked);

}  // namespace kelvara
