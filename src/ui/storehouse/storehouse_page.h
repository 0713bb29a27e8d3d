#pragma once
// The "Material Storehouse" page: the material list and the storehouse grid of the chosen
// material. Its commands come with the storehouse.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QWidget>

#include "ui/data/job_grid.h"
#include "ui/common/window_context.h"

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

 private:
  WindowContext& ctx_;
  QListWidget* materialList_ = nullptr;
  JobGrid* grid_ = nullptr;
  QPushButton* moveToSheets_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QLabel* title_ = nullptr;
};

}  // namespace kelvara
