/*
 * Lays out the storehouse page: the material list on the left and, on the right, the grid of the
 * chosen material's rows with the edit and sort menus and two buttons. Choosing a list row, or
 * clicking an empty place, goes through ChooseMaterial to ChooseStoreMaterial on the shared
 * tables. Each command changes ctx_.tables while a GridEdit on the grid is alive, then sets marks,
 * focus and button states. An event filter on the list's viewport and on the grid turns
 * empty-place clicks into no chosen material and blocks new rows while none is chosen. Print only
 * emits printRequested for its receiver.
 */
#include "ui/storehouse/storehouse_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "io/clipboard_text.h"
#include "ui/common/clipboard_exchange.h"
#include "ui/common/icons.h"
#include "ui/data/grid_edit.h"
#include "ui/widgets/menu_button.h"
#include "ui/widgets/splitter_width.h"

namespace kelvara {
StorehousePage::StorehousePage(WindowContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName("storehousePage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  splitter_ = new QSplitter(Qt::Horizontal, this);

  materialGroup_ = new QGroupBox(splitter_);
  auto* listColumn = new QVBoxLayout(materialGroup_);
  listColumn->setContentsMargins(2, 2, 2, 2);
  LVM = new QListWidget(materialGroup_);
  LVM->setObjectName("storehouseMaterials");
  LVM->setIconSize(QSize(32, 32));
  // Mouse presses on an empty place arrive at the list's viewport rather than at the list, so the
  // filter goes on the viewport.
  LVM->viewport()->installEventFilter(this);
  listColumn->addWidget(LVM);

  gridGroup_ = new QGroupBox(splitter_);
  auto* gridColumn = new QVBoxLayout(gridGroup_);
  gridColumn->setContentsMargins(2, 2, 2, 2);
  GridBehaviour b;
  b.enterAppends = true;
  b.cursorToSecondColumn = true;
  b.deleteKey = GridBehaviour::DeleteKey::WhenMarked;
  // Enter appends a row, the cursor starts in the second column, and the Delete key acts only
  // while rows are marked.
  Gmat = new JobGrid(Grid::Storehouse, ctx.tables, ctx.tables.rxMat,
                     {{"NC", Message::No, "", true, ColumnKind::Material},
                      {"X", std::nullopt, "X"},
                      {"Y", std::nullopt, "Y"},
                      {"Q", Message::Quantity},
                      {"QM", Message::QuantityToLoad},
                      {"N", Message::Notes}},
                     ctx.textures, ctx.messages, b, gridGroup_);
  Gmat->setObjectName("storehouseGrid");
  int at = 0;
  // Widths are set for the first five columns; the notes column keeps its default width.
  for (int width : {64, 80, 80, 80, 120}) Gmat->SetColumnWidthOf(at++, width);
  // The grid is filtered so that Insert and Enter can be refused while no material is chosen.
  Gmat->installEventFilter(this);

  editMenu_ = new QMenu(this);
  selectAll_ = editMenu_->addAction(QString());
  clear_ = editMenu_->addAction(QString());
  delete_ = editMenu_->addAction(QString());
  editMenu_->addSeparator();
  copy_ = editMenu_->addAction(QString());
  paste_ = editMenu_->addAction(QString());
  sortMenu_ = new QMenu(this);
  X4 = sortMenu_->addAction(QString());
  Y4 = sortMenu_->addAction(QString());
  N66 = sortMenu_->addAction(QString());
  N36 = sortMenu_->addAction(QString());
  editButton_ = MakeMenuButton(editMenu_, MakeToolIcon(ToolIcon::Tools), gridGroup_);
  sortButton_ = MakeMenuButton(sortMenu_, MakeToolIcon(ToolIcon::Sort), gridGroup_);
  bMp1 = new QPushButton(gridGroup_);
  bMP = new QPushButton(gridGroup_);
  const std::pair<QObject*, const char*> named[] = {
      {selectAll_, "storehouseSelectAll"}, {clear_, "storehouseClear"}, {delete_, "storehouseDelete"},
      {copy_, "storehouseCopy"},           {paste_, "storehousePaste"}, {X4, "X4"},
      {Y4, "Y4"},                          {N66, "N66"},                {N36, "N36"},
      {bMp1, "bMp1"},                      {bMP, "bMP"},                {editButton_, "storehouseEditing"}};
  for (const auto& [object, name] : named) object->setObjectName(name);

  auto* bar = new QHBoxLayout;
  bar->setSpacing(4);
  bar->addWidget(editButton_);
  bar->addWidget(sortButton_);
  bar->addWidget(bMp1);
  bar->addStretch();
  bar->addWidget(bMP);
  gridColumn->addLayout(bar);
  gridColumn->addWidget(Gmat, 1);

  splitter_->addWidget(materialGroup_);
  splitter_->addWidget(gridGroup_);
  // Extra width goes to the grid panel; the material list keeps its size.
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_);

  // The list reports row -1 when it is cleared or loses its current row; that case is left to the
  // empty-place click.
  connect(LVM, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ChooseMaterial(row);
  });
  // currentRowChanged does not fire for the row that is already current, so a click on it is
  // caught here.
  connect(LVM, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // A click on the chosen item again, after a click on an empty place.
    if (ctx_.tables.storehouseMaterial < 0) ChooseMaterial(LVM->row(item));
  });
  connect(selectAll_, &QAction::triggered, this, &StorehousePage::SelectAll);
  connect(clear_, &QAction::triggered, this, &StorehousePage::ClearMaterial);
  connect(delete_, &QAction::triggered, this, &StorehousePage::DeleteSelectedRows);
  connect(copy_, &QAction::triggered, this, &StorehousePage::CopyToClipboard);
  connect(paste_, &QAction::triggered, this, &StorehousePage::AddFromClipboard);
  connect(X4, &QAction::triggered, this, [this] { Sort(StoreOrder::Length); });
  connect(Y4, &QAction::triggered, this, [this] { Sort(StoreOrder::Height); });
  connect(N66, &QAction::triggered, this, [this] { Sort(StoreOrder::Quantity); });
  connect(N36, &QAction::triggered, this, [this] { Sort(StoreOrder::Notes); });
  connect(bMP, &QPushButton::clicked, this, &StorehousePage::MoveToTableOfSheets);
  connect(bMp1, &QPushButton::clicked, this, &StorehousePage::printRequested);
  // The enabled states are worked out each time a menu opens, so the paste item reflects the
  // clipboard at that moment.
  connect(editMenu_, &QMenu::aboutToShow, this, &StorehousePage::UpdateMenus);
  connect(sortMenu_, &QMenu::aboutToShow, this, &StorehousePage::UpdateMenus);
  connect(Gmat, &JobGrid::deleteKeyPressed, this, &StorehousePage::DeleteSelectedRows);
  TableModel* m = &Gmat->tableModel();
  // The buttons follow every reset, insertion, removal and data change of the grid's model.
  connect(m, &TableModel::modelReset, this, &StorehousePage::UpdateButtons);
  connect(m, &TableModel::rowsInserted, this, &StorehousePage::UpdateButtons);
  connect(m, &TableModel::rowsRemoved, this, &StorehousePage::UpdateButtons);
  connect(m, &TableModel::dataChanged, this, &StorehousePage::UpdateButtons);
  UpdateButtons();
  Retranslate();
}

void StorehousePage::FillMaterialList() {
  // Signals are blocked so that clearing and refilling the list does not emit currentRowChanged
  // and choose a material row by row.
  LVM->blockSignals(true);
  LVM->clear();
  const Table& om = ctx_.tables.rxOM;
  for (int i = 0; i < om.Count(); ++i)
    LVM->addItem(new QListWidgetItem(QIcon(ctx_.textures.Large(i)), QString::fromStdString(om.TextAt(i, "Mat"))));
  LVM->blockSignals(false);
}

void StorehousePage::RenameMaterial(int material, const QString& name) {
  // A material index with no item changes nothing.
  if (QListWidgetItem* item = LVM->item(material)) item->setText(name);
}

void StorehousePage::SelectMaterial(int material) {
  if (material < 0 || material >= LVM->count()) return;
  // When the row is already current, setCurrentRow emits no change, so ChooseMaterial is called
  // directly; otherwise the currentRowChanged connection calls it.
  if (LVM->currentRow() == material) ChooseMaterial(material);
  LVM->setCurrentRow(material);
}

void StorehousePage::Retranslate() {
  materialGroup_->setTitle(ctx_.Msg(Message::Material));
  gridGroup_->setTitle(ctx_.Msg(Message::SourceMaterial));
  editButton_->setText(ctx_.Msg(ExtraText::StorehouseEditing));
  selectAll_->setText(ctx_.Msg(Message::SelectAll));
  clear_->setText(ctx_.Msg(Message::ClearStoreMaterial));
  delete_->setText(ctx_.Msg(Message::DeleteSelectedRows));
  copy_->setText(ctx_.Msg(Message::CopyToClipboard));
  paste_->setText(ctx_.Msg(Message::AddFromClipboard));
  sortButton_->setText(ctx_.Msg(Message::SortBy));
  X4->setText(ctx_.Msg(Message::Length));
  Y4->setText(ctx_.Msg(Message::Height));
  N66->setText(ctx_.Msg(Message::Quantity));
  N36->setText(ctx_.Msg(Message::NotesOffcutName));
  bMp1->setText(ctx_.Msg(Message::Print));
  bMP->setText(ctx_.Msg(Message::MoveToSheets));
  Gmat->tableModel().Retranslate();
}

void StorehousePage::FinishEditing() { Gmat->FinishEditing(); }

void StorehousePage::MarkLastRow() { Gmat->MarkLastRow(); }

bool StorehousePage::FocusGrid(Grid grid) {
  if (grid != Grid::Storehouse) return false;
  Gmat->FollowAndFocus();
  return true;
}

int StorehousePage::ListWidth() const { return FirstPanelWidth(splitter_); }

void StorehousePage::SetListWidth(int width) { SetFirstPanelWidth(splitter_, width); }

void StorehousePage::PageShown() {
  GridEdit edit{Gmat};
  JobTables& t = ctx_.tables;
  t.FilterStorehouse(false);
  t.FilterStorehouse(true);
  t.RenumberStorehouse();
  Gmat->UnmarkAll();
  // The first row is marked only when rxMat.First() returns true.
  if (t.rxMat.First()) Gmat->MarkRow(0);
  UpdateButtons();
}

void StorehousePage::ChooseMaterial(int material) {
  {
    // The inner block ends the GridEdit before UpdateButtons runs.
    GridEdit edit{Gmat};
    Gmat->UnmarkAll();
    kelvara::ChooseStoreMaterial(ctx_.tables, material);
    // For -1 the list's selection is cleared and the method returns before UpdateButtons.
    if (material < 0) {
      LVM->clearSelection();
      return;
    }
    if (!ctx_.tables.rxMat.Empty()) Gmat->MarkRow(0);
  }
  UpdateButtons();
}

void StorehousePage::SelectAll() {
  // A cell still being edited is committed before all rows are marked.
  Gmat->FinishEditing();
  Gmat->UnmarkAll();
  Gmat->MarkAll();
  Gmat->setFocus();
}

void StorehousePage::ClearMaterial() {
  {
    GridEdit edit{Gmat};
    // When nothing is cleared, the marks and focus are left as they were.
    if (!ClearStoreMaterial(ctx_.tables)) return;
    Gmat->UnmarkAll();
  }
  Gmat->setFocus();
}

void StorehousePage::DeleteSelectedRows() {
  {
    GridEdit edit{Gmat};
    // Marked rows are passed by bookmark; a false result leaves the marks and focus as they were.
    if (!DeleteStoreRows(ctx_.tables, Gmat->MarkedBookmarks())) return;
    Gmat->UnmarkAll();
  }
  Gmat->setFocus();
}

void StorehousePage::CopyToClipboard() {
  Gmat->FinishEditing();
  const Table& t = ctx_.tables.rxMat;
  // Only the marked rows are copied, with the table's current position, in the storehouse
  // clipboard format.
  PutOnClipboard(CopyRows(ctx_.tables, ClipboardFormat::Storehouse, Gmat->MarkedRows(), t.Position(),
                          ctx_.model.ShapeList),
                 ClipboardFormat::Storehouse);
  Gmat->setFocus();
}

void StorehousePage::AddFromClipboard() {
  const std::string text = ClipboardTextNow();
  // An empty clipboard text does nothing and starts no grid edit.
  if (text.empty()) return;
  GridEdit edit{Gmat};
  kelvara::AddFromClipboard(ctx_.tables, ClipboardFormat::Storehouse, text, ctx_.model.ShapeList, {},
                            ctx_.tables.random);
}

void StorehousePage::Sort(StoreOrder order) {
  GridEdit edit{Gmat};
  SortStorehouse(ctx_.tables, order);
}

void StorehousePage::MoveToTableOfSheets() {
  MoveResult r;
  {
    GridEdit edit{Gmat};
    r = kelvara::MoveToTableOfSheets(ctx_.tables, Gmat->MarkedBookmarks());
    // Any status other than Moved leaves the marks unchanged and emits nothing.
    if (r.status != MoveStatus::Moved) return;
    Gmat->UnmarkAll();
  }
  // After the move, the row at the table's current position is marked when any rows are left.
  if (!ctx_.tables.rxMat.Empty()) Gmat->MarkRow(ctx_.tables.rxMat.Position());
  UpdateButtons();
  emit sheetsChanged();
}

void StorehousePage::UpdateMenus() {
  const bool rows = !ctx_.tables.rxMat.Empty();
  // Select all and the notes sort stay enabled even with no rows.
  for (QAction* a : {clear_, delete_, copy_, X4, Y4, N66}) a->setEnabled(rows);
  paste_->setEnabled(ClipboardHasText());
}

void StorehousePage::UpdateButtons() {
  const bool rows = !ctx_.tables.rxMat.Empty();
  bMP->setEnabled(rows);
  bMp1->setEnabled(rows);
}

bool StorehousePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LVM->viewport() && event->type() == QEvent::MouseButtonPress) {
    // A click on an empty place of the list: no material is chosen any more.
    if (!LVM->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
      ChooseMaterial(-1);
      return true;
    }
  }
  // This applies only while no material is chosen and no cell is being edited; other keys pass
  // through.
  if (watched == Gmat && event->type() == QEvent::KeyPress && ctx_.tables.storehouseMaterial < 0 && !Gmat->Editing()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Insert || key == Qt::Key_Return || key == Qt::Key_Enter) {
      // New rows need a chosen material: say so instead of adding nothing silently.
      ctx_.ui.ShowFailure(NoStoreMaterialText(ctx_.tables));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

std::string StorehousePage::MaterialCaption() const {
  const QListWidgetItem* item = LVM->currentItem();
  // An empty string when the list has no current item.
  return item ? item->text().toStdString() : std::string();
}

}  // namespace kelvara
