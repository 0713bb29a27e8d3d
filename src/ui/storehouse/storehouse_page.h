#pragma once
// The "Material Storehouse" page: the material list LVM with the pictures, the grid Gmat of the
// chosen material's stock and offcuts, the "Editing" and "Sort by..." menus, "Print" and
// "Move to Table of Sheets".
#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QWidget>

#include "model/storehouse_moves.h"
#include "ui/common/window_context.h"
#include "ui/data/job_grid.h"

namespace kelvara {

class StorehousePage : public QWidget {
  Q_OBJECT
 public:
  StorehousePage(WindowContext& ctx, QWidget* parent);

  void FinishEditing();
  void MarkLastRow();
  // Shows and focuses the storehouse grid; false for another grid.
  bool FocusGrid(Grid grid);
  // View state: the width of the material list.
  int ListWidth() const;
  void SetListWidth(int width);

  // One item per rxOM row: its name and large texture.
  void FillMaterialList();
  void RenameMaterial(int material, const QString& name);
  // Selects a material and shows its rows.
  void SelectMaterial(int material);
  void Retranslate();
  // The page came into view: the chosen material's rows, renumbered, the first one selected.
  void PageShown();

  // Commands of the page.
  void ChooseMaterial(int material);  // -1: a click on an empty place of the list
  void SelectAll();
  void ClearMaterial();
  void DeleteSelectedRows();
  void CopyToClipboard();
  void AddFromClipboard();
  void Sort(StoreOrder order);
  void MoveToTableOfSheets();
  // The items' enabled states as the "Editing" and "Sort by..." menus open.
  void UpdateMenus();
  // The caption of the material chosen in the list; empty without one.
  std::string MaterialCaption() const;

  JobGrid* grid() const { return Gmat; }

 signals:
  // "Move to Table of Sheets" changed the table of sheets.
  void sheetsChanged();
  // "Print": the storehouse list report.
  void printRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "Move to Table of Sheets" and "Print" are on exactly while the view has rows.
  void UpdateButtons();

  WindowContext& ctx_;
  QSplitter* splitter_ = nullptr;
  QGroupBox* materialGroup_ = nullptr;
  QGroupBox* gridGroup_ = nullptr;
  QListWidget* LVM = nullptr;
  JobGrid* Gmat = nullptr;
  QToolButton* editButton_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QAction* selectAll_ = nullptr;
  QAction* clear_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QToolButton* sortButton_ = nullptr;
  QMenu* sortMenu_ = nullptr;
  QAction* X4 = nullptr;   // Length(X)
  QAction* Y4 = nullptr;   // Height(Y)
  QAction* N66 = nullptr;  // Quantity
  QAction* N36 = nullptr;  // Notes (Name of Offcut)
  QPushButton* bMp1 = nullptr;  // Print
  QPushButton* bMP = nullptr;   // Move to Table of Sheets
};

}  // namespace kelvara
