#include "ui/storehouse/storehouse_page.h"

#include <QVBoxLayout>

#include "ui/widgets/splitter_width.h"

namespace kelvara {

StorehousePage::StorehousePage(WindowContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName("storehousePage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  materialList_ = new QListWidget(splitter_);
  materialList_->setObjectName("storehouseMaterials");
  materialList_->setIconSize(QSize(32, 32));
  auto* right = new QWidget(splitter_);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(right);
  QFont f = title_->font();
  f.setBold(true);
  title_->setFont(f);
  GridBehaviour b;
  b.enterAppends = true;
  b.cursorToSecondColumn = true;
  grid_ = new JobGrid(Grid::Storehouse, ctx.tables, ctx.tables.rxMat,
                     {{"NC", Message::No, "", true}, {"X", std::nullopt, "X"}, {"Y", std::nullopt, "Y"}, {"Q", Message::Quantity},
                      {"QM", Message::QuantityToLoad}, {"N", Message::Notes}},
                     ctx.textures, ctx.messages, b, right);
  grid_->setObjectName("storehouseGrid");
  moveToSheets_ = new QPushButton(right);
  moveToSheets_->setEnabled(false);  // the storehouse commands come with the storehouse
  rightColumn->addWidget(title_);
  rightColumn->addWidget(grid_, 1);
  rightColumn->addWidget(moveToSheets_, 0, Qt::AlignLeft);
  splitter_->addWidget(materialList_);
  splitter_->addWidget(right);
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_);
  connect(materialList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    grid_->FinishEditing();
    ctx_.tables.storehouseMaterial = row;
    ctx_.tables.FilterStorehouse(true);
    ctx_.tables.RenumberStorehouse();
    grid_->FollowTable();
  });
  Retranslate();
}

void StorehousePage::FillMaterialList() {
  materialList_->blockSignals(true);
  materialList_->clear();
  const Table& om = ctx_.tables.rxOM;
  for (int i = 0; i < om.Count(); ++i)
    materialList_->addItem(new QListWidgetItem(QIcon(ctx_.textures.Large(i)),
                                              QString::fromStdString(Table::ValueText(om.GetAt(i, "Mat")))));
  materialList_->blockSignals(false);
}

void StorehousePage::RenameMaterial(int material, const QString& name) {
  if (QListWidgetItem* item = materialList_->item(material)) item->setText(name);
}

void StorehousePage::SelectMaterial(int material) {
  if (material < 0 || material >= materialList_->count()) return;
  if (materialList_->currentRow() == material) {
    ctx_.tables.storehouseMaterial = material;
    ctx_.tables.FilterStorehouse(true);
    ctx_.tables.RenumberStorehouse();
    grid_->FollowTable();
  }
  materialList_->setCurrentRow(material);
}

void StorehousePage::Retranslate() {
  title_->setText(ctx_.Msg(Message::SourceMaterial));
  moveToSheets_->setText(ctx_.Msg(Message::MoveToSheets));
  grid_->tableModel().Retranslate();
}

void StorehousePage::FinishEditing() { grid_->FinishEditing(); }

void StorehousePage::MarkLastRow() { grid_->MarkLastRow(); }

bool StorehousePage::FocusGrid(Grid grid) {
  if (grid != Grid::Storehouse) return false;
  grid_->FollowAndFocus();
  return true;
}

int StorehousePage::ListWidth() const { return FirstPanelWidth(splitter_); }

void StorehousePage::SetListWidth(int width) { SetFirstPanelWidth(splitter_, width); }

}  // namespace kelvara
