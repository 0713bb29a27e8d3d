#pragma once
// The "Data Preparing" page: the main toolbar, the "Table of Sheets" and the "Table of Parts"
// with their toolbars, menus and material boxes, and the floating dialogs of the table commands.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "io/clipboard_text.h"
#include "model/data_files.h"
#include "ui/data/bands_dialog.h"
#include "ui/data/grid_edit.h"
#include "ui/data/job_grid.h"
#include "ui/data/multiplier_dialog.h"
#include "ui/data/trims_dialog.h"
#include "ui/common/window_context.h"

namespace kelvara {

class DataPage : public QWidget {
  Q_OBJECT
 public:
  DataPage(WindowContext& ctx, QWidget* parent);

  // What the main window asks of the page.
  void Retranslate();
  // Ends the edits of both grids; their tables are then in browse state.
  void FinishEditing();
  // Both grids show their tables as they are now.
  void FollowTables();
  // Ends the edits now and makes the grids follow the tables when the returned guard goes.
  [[nodiscard]] GridEdit EditTables();
  // The last rows of both tables become current and marked; marks otherwise cleared.
  void MarkLastRows();
  void UnmarkAll();
  // Shows the grid of `grid` with its current row and focuses it; false when not on this page.
  bool FocusGrid(Grid grid);
  bool FocusCell(Grid grid, const std::string& field);
  // The page came into view: notes pick list, first part row.
  void PageShown();
  // "Run Calculation (F9)" off while a calculation runs; its key works anywhere in `window`.
  void SetCalculationRunning(bool running);
  bool CalculationAvailable() const;
  void AddWindowShortcuts(QWidget* window);
  // A material got a new name: both material boxes follow.
  void RenameMaterialItem(const QString& from, const QString& to);

  // Main menu commands on both tables.
  void SelectAllRows();
  void ClearTables();
  void DeleteMarkedRowsOfBoth();
  void ChooseMaterialForBoth(int material);

  // View state: the width of the sheets panel and the column widths of both grids.
  int SheetsPanelWidth() const;
  void SetSheetsPanelWidth(int width);
  GridWidths ColumnWidths() const;
  void ApplyColumnWidths(const GridWidths& widths);

  // Enabling rules of the page's commands; `layoutExists`: a layout was calculated or loaded.
  void UpdateCommandStates(bool layoutExists);
  // Items of both material boxes from the material list, with their textures.
  void FillMaterialBoxes();
  // Selects a material in both boxes (without applying it).
  void SelectMaterial(int material);
  // The pick list of the notes column from rxN, sorted by NameN.
  void RefreshNotesPickList();
  // The five band boxes from rxT.
  void RefreshBandBoxes();
  // Column visibility of the options: band type, order number, indent.
  void ApplyColumnOptions();

  // "Mark Parts" of the parts menu, hidden as the window creates it.
  void SetMachineCommandsVisible(bool on);

  // Commands (data_page_commands.cpp).
  void SortSheets(SortColumn column);
  void SortParts(SortColumn column);
  void SelectAll(JobGrid* grid);
  void ClearTable(JobGrid* grid);
  void DeleteSelectedRows(JobGrid* grid);
  void OpenMultiplier();
  void ApplyMultiplier();
  void SetRotationRule(int rule);
  // "Mark Parts": every part row gets its mark.
  void MarkPartRows();
  void OpenTrimsFromToolbar();
  void OpenTrimsForCell(const QModelIndex& index, const QPoint& globalPos);
  void ApplyTrims();
  void OpenBandsFromToolbar();
  void OpenBandsForCell(const QModelIndex& index, const QPoint& globalPos);
  void ApplyBands();
  // A material box's choice: CurrentMaterial, then the material on the rows of its table.
  void ChooseMaterial(JobGrid* grid, int material);

  // Storehouse and clipboard commands of the "Tools" menus (data_page_exchange.cpp).
  void MoveToStorehouse();
  void RemoveCutOutMaterial();
  void RemoveCutOutParts();
  void CopyToClipboard(JobGrid* grid, ClipboardFormat format);
  void AddFromClipboard(JobGrid* grid, ClipboardFormat format);

 signals:
  // A command changed the rows of the tables.
  void tablesChanged();
  // Toolbar commands the main window carries out.
  void runCalculationRequested();
  void saveProjectRequested();
  void addProjectRequested();
  void fileManagerRequested();
  // "AutoCad Parts" menu.
  void addAcadPartRequested();
  void showAcadPartRequested();
  void totalAreasRequested();

 private:
  QWidget* BuildSheetsPanel();
  QWidget* BuildPartsPanel();
  void SortTable(JobGrid* grid, SortColumn column);
  // Object names of the commands (tests and style sheets find them by these).
  void NameCommands();
  // Enabling of the storehouse and clipboard items as a "Tools" menu opens.
  void UpdateExchangeCommands();
  QAction* Pending(QMenu* menu);
  // "Show AutoCad Part" only on a part row whose PD is "A".
  void UpdateAcadCommands();

  WindowContext& ctx_;
  // Main toolbar.
  QToolBar* toolbar_ = nullptr;
  QAction* addProject_ = nullptr;
  QAction* saveProject_ = nullptr;
  QAction* runCalculation_ = nullptr;
  QAction* totalAreas_ = nullptr;
  QAction* fileManager_ = nullptr;

  JobGrid* sheetsGrid_ = nullptr;
  JobGrid* partsGrid_ = nullptr;
  QComboBox* sheetsMaterialBox_ = nullptr;
  QComboBox* partsMaterialBox_ = nullptr;
  QComboBox* bandBox_ = nullptr;  // the toolbar band box; hidden
  QSplitter* splitter_ = nullptr;

  // Sheets toolbar.
  QToolButton* sheetsSortButton_ = nullptr;
  QToolButton* sheetsToolsButton_ = nullptr;
  QToolButton* trimButton_ = nullptr;
  std::vector<QAction*> sheetsSort_;  // Material, Length(X), Height(Y), Quantity
  QAction* sheetsSelectAll_ = nullptr;
  QAction* sheetsClear_ = nullptr;
  QAction* sheetsDelete_ = nullptr;
  QAction* sheetsToStorehouse_ = nullptr;
  QAction* sheetsRemoveCutOut_ = nullptr;
  QAction* sheetsCopy_ = nullptr;
  QAction* sheetsPaste_ = nullptr;

  // Parts toolbar.
  QToolButton* partsSortButton_ = nullptr;
  QToolButton* rotationButton_ = nullptr;
  QToolButton* acadButton_ = nullptr;
  QToolButton* bandButton_ = nullptr;
  QToolButton* partsToolsButton_ = nullptr;
  std::vector<QAction*> partsSort_;  // Material, Length(X), Height(Y), Quantity, Rotation, Customer, Order No
  std::vector<QAction*> rotation_;   // Do Not Rotate, Rotate, Joint Rotation
  QAction* acadAdd_ = nullptr;
  QAction* acadShow_ = nullptr;
  QAction* partsSelectAll_ = nullptr;
  QAction* partsClear_ = nullptr;
  QAction* partsDelete_ = nullptr;
  QAction* partsMultiplier_ = nullptr;
  QAction* markParts_ = nullptr;
  QAction* partsRemoveCutOut_ = nullptr;
  QAction* partsCopy_ = nullptr;
  QAction* partsCopyLite_ = nullptr;
  QAction* partsPaste_ = nullptr;
  QAction* partsPasteLite_ = nullptr;

  TrimsDialog* trimsDialog_ = nullptr;
  BandsDialog* bandsDialog_ = nullptr;
  MultiplierDialog* multiplierDialog_ = nullptr;

  QLabel* sheetsTitle_ = nullptr;
  QLabel* partsTitle_ = nullptr;
  QMenu* sheetsSortMenu_ = nullptr;
  QMenu* sheetsToolsMenu_ = nullptr;
  QMenu* partsSortMenu_ = nullptr;
  QMenu* rotationMenu_ = nullptr;
  QMenu* acadMenu_ = nullptr;
  QMenu* partsToolsMenu_ = nullptr;
  std::vector<QAction*> pending_;  // commands whose parts are not built yet: shown, disabled
};

}  // namespace kelvara
