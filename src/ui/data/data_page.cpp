/*
 * Builds the data page: a toolbar with project, calculation and report commands over a splitter.
 * The splitter holds the sheet grid bound to table rxM and the part grid bound to rxD, each under
 * its own bar of title, sort, tools and material box. Commands go to private slots or are
 * re-emitted as page signals, and the trim, band and multiplier dialogs report back through
 * okPressed. All texts are set in Retranslate, which needs both panels built. The Update, Fill and
 * Refresh methods resync the page when tables, options or material lists change.
 */
#include "ui/data/data_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/rounding.h"
#include "ui/common/icons.h"
#include "ui/widgets/menu_button.h"
#include "ui/widgets/splitter_width.h"

namespace kelvara {
namespace {


// The sheet grid's columns in display order. SetWidths in BuildSheetsPanel assigns widths by
// position, so inserting a column here shifts every width after it.
std::vector<GridColumn> SheetColumns() {
  return {{"NC", Message::No, "", true},
          {"Name", Message::Material, "", true, ColumnKind::Material},
          {"X", std::nullopt, "X"},
          {"Y", std::nullopt, "Y"},
          {"Q", Message::Quantity},
          {"PRT", Message::Priority},
          {"KW", Message::SawWidth, "", true},
          {"PT", Message::EdgeTrim, "", true, ColumnKind::Trim},
          {"Note", Message::Notes}};
}

// The part grid's columns. DateO, NoteG and Dist1 are built but hidden, both in BuildPartsPanel
// and in ApplyColumnOptions.
std::vector<GridColumn> PartColumns() {
  return {{"NC", Message::No, "", true},
          {"Name", Message::Material, "", true, ColumnKind::Material},
          {"X", std::nullopt, "X"},
          {"Y", std::nullopt, "Y"},
          {"Q", Message::Quantity},
          {"Rotation", Message::RotationColumn, "", false, ColumnKind::Rotation},
          {"NameE", Message::BandType, "", true, ColumnKind::Band},
          {"Zakaz", Message::OrderNo},
          {"DateO", Message::ShippingDate},
          {"SetZ", Message::UseIndent, "", false, ColumnKind::Check},
          {"Note", Message::Notes, "", false, ColumnKind::Notes},
          {"NoteG", Message::FormulaNotes},
          {"Dist1", Message::PrintDistance}};
}

// A fresh copy is built for each grid, so both grids behave alike.
GridBehaviour JobBehaviour() {
  GridBehaviour b;
  b.insertBefore = true;
  b.enterAdvances = true;
  b.cursorToSecondColumn = true;
  b.deleteKey = GridBehaviour::DeleteKey::WhenMarked;
  return b;
}

// Widths go to columns 0, 1, 2, … in order. Columns past the end of the list are not touched here.
void SetWidths(JobGrid* grid, std::initializer_list<int> widths) {
  int c = 0;
  for (int w : widths) grid->SetColumnWidthOf(c++, w);
}

// Bold panel title with no text yet; Retranslate fills it.
QLabel* Title(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName("panelTitle");
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

DataPage::DataPage(WindowContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName("dataPage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);

  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("dataToolbar");
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addProject_ = toolbar_->addAction(MakeToolIcon(ToolIcon::AddProject), QString());
  saveProject_ = toolbar_->addAction(MakeToolIcon(ToolIcon::SaveProject), QString());
  toolbar_->addSeparator();
  runCalculation_ = toolbar_->addAction(MakeToolIcon(ToolIcon::RunCalculation), QString());
  runCalculation_->setShortcut(QKeySequence(Qt::Key_F9));
  // WindowShortcut lets F9 reach the action from anywhere in the window that holds it.
  runCalculation_->setShortcutContext(Qt::WindowShortcut);
  toolbar_->addSeparator();
  totalAreas_ = toolbar_->addAction(MakeToolIcon(ToolIcon::TotalAreas), QString());
  fileManager_ = toolbar_->addAction(MakeToolIcon(ToolIcon::FileManager), QString());
  addProject_->setObjectName("addProject");
  saveProject_->setObjectName("saveProject");
  runCalculation_->setObjectName("runCalculation");
  totalAreas_->setObjectName("totalAreas");
  fileManager_->setObjectName("fileManager");
  connect(addProject_, &QAction::triggered, this, &DataPage::addProjectRequested);
  connect(saveProject_, &QAction::triggered, this, &DataPage::saveProjectRequested);
  connect(runCalculation_, &QAction::triggered, this, &DataPage::runCalculationRequested);
  connect(fileManager_, &QAction::triggered, this, &DataPage::fileManagerRequested);
  // Unlike the other toolbar commands, this one first posts the open row of both grids
  // (FinishEditing) and only then emits its signal.
  connect(totalAreas_, &QAction::triggered, this, [this] {
    FinishEditing();
    emit totalAreasRequested();
  });
  column->addWidget(toolbar_);

  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("tablesSplitter");
  splitter_->setChildrenCollapsible(false);
  // The builders create the grids, menus and buttons used by the connections below, the model loop
  // and NameCommands, so they must run first.
  splitter_->addWidget(BuildSheetsPanel());
  splitter_->addWidget(BuildPartsPanel());
  // Only the part panel takes extra width when the window grows.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_, 1);

  trimsDialog_ = new TrimsDialog(ctx_.messages, this);
  bandsDialog_ = new BandsDialog(ctx_.messages, this);
  multiplierDialog_ = new MultiplierDialog(ctx_.messages, this);
  connect(trimsDialog_, &FloatingDialog::okPressed, this, &DataPage::ApplyTrims);
  connect(bandsDialog_, &FloatingDialog::okPressed, this, &DataPage::ApplyBands);
  connect(bandsDialog_, &BandsDialog::sideChosen, this, [this] {
    // With no marked part the current one takes the toolbar_'s band as its band type.
    Table& d = ctx_.tables.rxD;
    if (partsGrid_->HasMarks() || d.Empty()) return;
    // The side number from the signal is not used. NameE takes the hidden bandBox_'s current text,
    // which RefreshBandBoxes sets to the first band name, and Post stores it at once without
    // waiting for OK.
    d.Set("NameE", bandBox_->currentText().toStdString());
    d.Post();
  });
  connect(multiplierDialog_, &FloatingDialog::okPressed, this, &DataPage::ApplyMultiplier);

  // A reset, insert, removal or current-row change in either grid's model is passed on as the
  // single tablesChanged signal.
  for (JobGrid* g : {sheetsGrid_, partsGrid_}) {
    TableModel* m = &g->tableModel();
    connect(m, &TableModel::modelReset, this, &DataPage::tablesChanged);
    connect(m, &TableModel::rowsInserted, this, &DataPage::tablesChanged);
    connect(m, &TableModel::rowsRemoved, this, &DataPage::tablesChanged);
    connect(m, &TableModel::tableCurrentChanged, this, &DataPage::tablesChanged);
  }
  // NameCommands dereferences actions made by the panel builders, so it must follow them.
  NameCommands();
  Retranslate();
}

void DataPage::NameCommands() {
  const std::pair<QObject*, const char*> named[] = {
      {sheetsSelectAll_, "sheetsSelectAll"}, {sheetsClear_, "sheetsClear"},       {sheetsDelete_, "sheetsDelete"},
      {sheetsCopy_, "sheetsCopy"},           {partsSelectAll_, "partsSelectAll"}, {partsClear_, "partsClear"},
      {partsDelete_, "partsDelete"},         {partsMultiplier_, "partsMultiplier"}, {partsCopy_, "partsCopy"},
      {acadShow_, "acadShow"},               {acadAdd_, "acadAdd"},
      {sheetsToStorehouse_, "N44"},          {sheetsRemoveCutOut_, "N45"},     {partsRemoveCutOut_, "N80"},
      {sheetsPaste_, "sheetsPaste"},         {partsCopyLite_, "partsCopyLite"}, {partsPaste_, "partsPaste"},
      {partsPasteLite_, "partsPasteLite"}};
  for (const auto& [object, name] : named) object->setObjectName(name);
  // Sort and rotation actions are numbered by position: sheetsSort0–3, partsSort0–6 (including the
  // two hidden ones) and rotation0–2.
  for (std::size_t i = 0; i < sheetsSort_.size(); ++i) sheetsSort_[i]->setObjectName(QString("sheetsSort%1").arg(i));
  for (std::size_t i = 0; i < partsSort_.size(); ++i) partsSort_[i]->setObjectName(QString("partsSort%1").arg(i));
  for (std::size_t i = 0; i < rotation_.size(); ++i) rotation_[i]->setObjectName(QString("rotation%1").arg(i));
}

void DataPage::FinishEditing() {
  // Sheets are posted first, then parts.
  for (JobGrid* g : {sheetsGrid_, partsGrid_}) g->PostRow();
}

void DataPage::FollowTables() {
  for (JobGrid* g : {sheetsGrid_, partsGrid_}) g->FollowTable();
}

GridEdit DataPage::EditTables() { return GridEdit{sheetsGrid_, partsGrid_}; }

void DataPage::MarkLastRows() {
  for (JobGrid* g : {sheetsGrid_, partsGrid_}) g->MarkLastRow();
}

void DataPage::UnmarkAll() {
  for (JobGrid* g : {sheetsGrid_, partsGrid_}) g->UnmarkAll();
}

bool DataPage::FocusGrid(Grid grid) {
  // Only Sheets and Parts name a grid. Any other Grid value returns false and changes nothing;
  // FocusCell below follows the same rule.
  JobGrid* g = grid == Grid::Sheets ? sheetsGrid_ : grid == Grid::Parts ? partsGrid_ : nullptr;
  if (g) g->FollowAndFocus();
  return g != nullptr;
}

bool DataPage::FocusCell(Grid grid, const std::string& field) {
  JobGrid* g = grid == Grid::Sheets ? sheetsGrid_ : grid == Grid::Parts ? partsGrid_ : nullptr;
  if (g) g->FocusCell(field);
  return g != nullptr;
}

// Each showing rebuilds the notes pick list from rxN, then moves rxD to its first row and makes
// the part grid follow it.
void DataPage::PageShown() {
  RefreshNotesPickList();
  ctx_.tables.rxD.First();
  partsGrid_->FollowTable();
}

// The action's enabled state is the only record of a running calculation, and CalculationAvailable
// reads it back.
void DataPage::SetCalculationRunning(bool running) { runCalculation_->setEnabled(!running); }

bool DataPage::CalculationAvailable() const { return runCalculation_->isEnabled(); }

// The same F9 action is also added to the window, so the shortcut does not depend on this page's
// toolbar being visible.
void DataPage::AddWindowShortcuts(QWidget* window) { window->addAction(runCalculation_); }

// Matches by text in both material boxes. A box without `from` is left as it is, and if two items
// share the text only the first is renamed.
void DataPage::RenameMaterialItem(const QString& from, const QString& to) {
  for (QComboBox* box : {sheetsMaterialBox_, partsMaterialBox_}) {
    const int at = box->findText(from);
    if (at >= 0) box->setItemText(at, to);
  }
}

int DataPage::SheetsPanelWidth() const { return FirstPanelWidth(splitter_); }

void DataPage::SetSheetsPanelWidth(int width) { SetFirstPanelWidth(splitter_, width); }

// Reads the columns of both grids by position; the sizes of w.sheets and w.parts set how many are
// read.
GridWidths DataPage::ColumnWidths() const {
  GridWidths w;
  for (std::size_t i = 0; i < w.sheets.size(); ++i) w.sheets[i] = sheetsGrid_->ColumnWidth(static_cast<int>(i));
  for (std::size_t i = 0; i < w.parts.size(); ++i) w.parts[i] = partsGrid_->ColumnWidth(static_cast<int>(i));
  return w;
}

// Only widths that hold a value are applied, so an entry without one leaves that column's current
// width.
void DataPage::ApplyColumnWidths(const GridWidths& w) {
  for (std::size_t i = 0; i < w.sheets.size(); ++i)
    if (w.sheets[i]) sheetsGrid_->SetColumnWidthOf(static_cast<int>(i), *w.sheets[i]);
  for (std::size_t i = 0; i < w.parts.size(); ++i)
    if (w.parts[i]) partsGrid_->SetColumnWidthOf(static_cast<int>(i), *w.parts[i]);
}

// A textless, disabled menu entry kept in pending_. UpdateCommandStates disables it again each
// time it runs.
QAction* DataPage::Pending(QMenu* menu) {
  QAction* a = menu->addAction(QString());
  a->setEnabled(false);
  pending_.push_back(a);
  return a;
}

QWidget* DataPage::BuildSheetsPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("sheetsPanel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  sheetsTitle_ = Title(panel);

  sheetsSortMenu_ = new QMenu(this);
  // The four actions map to SortColumn 0 to 3 by their position.
  for (int i = 0; i < 4; ++i) {
    QAction* a = sheetsSortMenu_->addAction(QString());
    const auto col = static_cast<SortColumn>(i);
    connect(a, &QAction::triggered, this, [this, col] { SortSheets(col); });
    sheetsSort_.push_back(a);
  }
  sheetsToolsMenu_ = new QMenu(this);
  sheetsSelectAll_ = sheetsToolsMenu_->addAction(QString());
  sheetsClear_ = sheetsToolsMenu_->addAction(QString());
  sheetsDelete_ = sheetsToolsMenu_->addAction(QString());
  sheetsDelete_->setShortcut(QKeySequence(Qt::Key_Delete));
  sheetsDelete_->setShortcutContext(Qt::WidgetShortcut);  // the key itself is the grid's
  sheetsToolsMenu_->addSeparator();
  sheetsToStorehouse_ = sheetsToolsMenu_->addAction(QString());
  sheetsRemoveCutOut_ = sheetsToolsMenu_->addAction(QString());
  sheetsToolsMenu_->addSeparator();
  sheetsCopy_ = sheetsToolsMenu_->addAction(QString());
  sheetsPaste_ = sheetsToolsMenu_->addAction(QString());
  // Each time the menu opens, UpdateExchangeCommands re-checks the clipboard commands.
  connect(sheetsToolsMenu_, &QMenu::aboutToShow, this, &DataPage::UpdateExchangeCommands);

  // The grid edits rxM but also receives the whole JobTables set.
  sheetsGrid_ = new JobGrid(Grid::Sheets, ctx_.tables, ctx_.tables.rxM, SheetColumns(), ctx_.textures, ctx_.messages,
                           JobBehaviour(), panel);
  sheetsGrid_->setObjectName("sheetsGrid");
  // Eight widths for nine columns: Note, the ninth, gets none here.
  SetWidths(sheetsGrid_, {28, 96, 46, 46, 54, 48, 58, 58});
  connect(sheetsSelectAll_, &QAction::triggered, this, [this] { SelectAll(sheetsGrid_); });
  connect(sheetsClear_, &QAction::triggered, this, [this] { ClearTable(sheetsGrid_); });
  connect(sheetsDelete_, &QAction::triggered, this, [this] { DeleteSelectedRows(sheetsGrid_); });
  // The grid's own Delete key and the menu's Delete both end in DeleteSelectedRows.
  connect(sheetsGrid_, &JobGrid::deleteKeyPressed, this, [this] { DeleteSelectedRows(sheetsGrid_); });
  // A sheet cell's ellipsis opens the trim dialog; in the part grid it opens the band dialog
  // instead.
  connect(sheetsGrid_, &JobGrid::ellipsisClicked, this, &DataPage::OpenTrimsForCell);
  connect(sheetsToStorehouse_, &QAction::triggered, this, &DataPage::MoveToStorehouse);
  connect(sheetsRemoveCutOut_, &QAction::triggered, this, &DataPage::RemoveCutOutMaterial);
  connect(sheetsCopy_, &QAction::triggered, this, [this] { CopyToClipboard(sheetsGrid_, ClipboardFormat::Sheets); });
  connect(sheetsPaste_, &QAction::triggered, this, [this] { AddFromClipboard(sheetsGrid_, ClipboardFormat::Sheets); });

  auto* bar = new QHBoxLayout;
  bar->setSpacing(2);
  sheetsSortButton_ = MakeMenuButton(sheetsSortMenu_, MakeToolIcon(ToolIcon::Sort), this);
  sheetsToolsButton_ = MakeMenuButton(sheetsToolsMenu_, MakeToolIcon(ToolIcon::Tools), this);
  trimButton_ = new QToolButton(panel);
  trimButton_->setObjectName("trimButton");
  trimButton_->setIcon(MakeToolIcon(ToolIcon::Trims));
  trimButton_->setAutoRaise(true);
  connect(trimButton_, &QToolButton::clicked, this, &DataPage::OpenTrimsFromToolbar);
  sheetsMaterialBox_ = new QComboBox(panel);
  sheetsMaterialBox_->setObjectName("sheetsMaterialBox");
  sheetsMaterialBox_->setMinimumWidth(150);
  sheetsMaterialBox_->setMaxVisibleItems(26);
  // activated fires only on a user's choice, not on setCurrentIndex. The refills in
  // FillMaterialBoxes and SelectMaterial therefore never change a grid row.
  connect(sheetsMaterialBox_, &QComboBox::activated, this, [this](int i) { ChooseMaterial(sheetsGrid_, i); });
  bar->addWidget(sheetsTitle_);
  bar->addStretch();
  bar->addWidget(sheetsSortButton_);
  bar->addWidget(sheetsToolsButton_);
  bar->addWidget(trimButton_);
  bar->addWidget(sheetsMaterialBox_);
  column->addLayout(bar);
  column->addWidget(sheetsGrid_, 1);
  return panel;
}

QWidget* DataPage::BuildPartsPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("partsPanel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  partsTitle_ = Title(panel);

  partsSortMenu_ = new QMenu(this);
  // Five visible sort actions, calling SortParts with SortColumn 0 to 4.
  for (int i = 0; i < 5; ++i) {
    QAction* a = partsSortMenu_->addAction(QString());
    const auto col = static_cast<SortColumn>(i);
    connect(a, &QAction::triggered, this, [this, col] { SortParts(col); });
    partsSort_.push_back(a);
  }
  // These two actions get texts in Retranslate but no connection.
  for (int i = 0; i < 2; ++i) {  // "Customer" and "Order No": hidden
    QAction* a = partsSortMenu_->addAction(QString());
    a->setVisible(false);
    partsSort_.push_back(a);
  }
  rotationMenu_ = new QMenu(this);
  // Rules 0 to 2 each get their icon, and SetRotationRule receives the rule number.
  for (int rule = 0; rule < 3; ++rule) {
    QAction* a = rotationMenu_->addAction(QIcon(RotationIconPixmap(rule)), QString());
    connect(a, &QAction::triggered, this, [this, rule] { SetRotationRule(rule); });
    rotation_.push_back(a);
  }
  acadMenu_ = new QMenu(this);
  acadAdd_ = acadMenu_->addAction(QString());
  acadShow_ = acadMenu_->addAction(QString());
  connect(acadAdd_, &QAction::triggered, this, &DataPage::addAcadPartRequested);
  connect(acadShow_, &QAction::triggered, this, &DataPage::showAcadPartRequested);
  // Show is re-checked each time the menu opens, because the current part may have changed since
  // UpdateCommandStates last ran.
  connect(acadMenu_, &QMenu::aboutToShow, this, &DataPage::UpdateAcadCommands);
  partsToolsMenu_ = new QMenu(this);
  partsSelectAll_ = partsToolsMenu_->addAction(QString());
  partsClear_ = partsToolsMenu_->addAction(QString());
  partsDelete_ = partsToolsMenu_->addAction(QString());
  partsDelete_->setShortcut(QKeySequence(Qt::Key_Delete));
  // The shortcut context is the same as for the sheets; the grid's deleteKeyPressed handles the
  // key inside the grid.
  partsDelete_->setShortcutContext(Qt::WidgetShortcut);
  partsMultiplier_ = partsToolsMenu_->addAction(QString());
  markParts_ = partsToolsMenu_->addAction(QString());
  markParts_->setObjectName("markParts");
  // Hidden until SetMachineCommandsVisible(true).
  markParts_->setVisible(false);
  partsToolsMenu_->addSeparator();
  partsRemoveCutOut_ = partsToolsMenu_->addAction(QString());
  partsToolsMenu_->addSeparator();
  partsCopy_ = partsToolsMenu_->addAction(QString());
  partsCopyLite_ = partsToolsMenu_->addAction(QString());
  partsPaste_ = partsToolsMenu_->addAction(QString());
  partsPasteLite_ = partsToolsMenu_->addAction(QString());
  connect(partsToolsMenu_, &QMenu::aboutToShow, this, &DataPage::UpdateExchangeCommands);

  partsGrid_ = new JobGrid(Grid::Parts, ctx_.tables, ctx_.tables.rxD, PartColumns(), ctx_.textures, ctx_.messages,
                          JobBehaviour(), panel);
  partsGrid_->setObjectName("partsGrid");
  // Ten widths for NC through SetZ. Note, NoteG and Dist1 get none here.
  SetWidths(partsGrid_, {28, 100, 50, 50, 56, 116, 64, 70, 70, 64});
  for (const char* hidden : {"DateO", "NoteG", "Dist1"}) partsGrid_->SetColumnVisible(hidden, false);
  connect(partsSelectAll_, &QAction::triggered, this, [this] { SelectAll(partsGrid_); });
  connect(partsClear_, &QAction::triggered, this, [this] { ClearTable(partsGrid_); });
  connect(partsDelete_, &QAction::triggered, this, [this] { DeleteSelectedRows(partsGrid_); });
  connect(partsMultiplier_, &QAction::triggered, this, &DataPage::OpenMultiplier);
  connect(markParts_, &QAction::triggered, this, &DataPage::MarkPartRows);
  connect(partsGrid_, &JobGrid::deleteKeyPressed, this, [this] { DeleteSelectedRows(partsGrid_); });
  connect(partsGrid_, &JobGrid::ellipsisClicked, this, &DataPage::OpenBandsForCell);
  connect(partsRemoveCutOut_, &QAction::triggered, this, &DataPage::RemoveCutOutParts);
  connect(partsCopy_, &QAction::triggered, this, [this] { CopyToClipboard(partsGrid_, ClipboardFormat::Parts); });
  connect(partsCopyLite_, &QAction::triggered, this, [this] { CopyToClipboard(partsGrid_, ClipboardFormat::PartsLite); });
  connect(partsPaste_, &QAction::triggered, this, [this] { AddFromClipboard(partsGrid_, ClipboardFormat::Parts); });
  connect(partsPasteLite_, &QAction::triggered, this,
          [this] { AddFromClipboard(partsGrid_, ClipboardFormat::PartsLite); });

  auto* bar = new QHBoxLayout;
  bar->setSpacing(2);
  partsSortButton_ = MakeMenuButton(partsSortMenu_, MakeToolIcon(ToolIcon::Sort), this);
  // The button starts with rule 1's icon.
  rotationButton_ = MakeMenuButton(rotationMenu_, QIcon(RotationIconPixmap(1)), this);
  acadButton_ = MakeMenuButton(acadMenu_, QIcon(), this);
  bandButton_ = new QToolButton(panel);
  bandButton_->setObjectName("bandButton");
  bandButton_->setIcon(MakeToolIcon(ToolIcon::EdgeBands));
  bandButton_->setAutoRaise(true);
  connect(bandButton_, &QToolButton::clicked, this, &DataPage::OpenBandsFromToolbar);
  partsToolsButton_ = MakeMenuButton(partsToolsMenu_, MakeToolIcon(ToolIcon::Tools), this);
  bandBox_ = new QComboBox(panel);
  // Never shown: it only holds the band names read by the sideChosen handler. Retranslate hides it
  // again.
  bandBox_->setVisible(false);
  partsMaterialBox_ = new QComboBox(panel);
  partsMaterialBox_->setObjectName("partsMaterialBox");
  partsMaterialBox_->setMinimumWidth(150);
  partsMaterialBox_->setMaxVisibleItems(26);
  connect(partsMaterialBox_, &QComboBox::activated, this, [this](int i) { ChooseMaterial(partsGrid_, i); });
  bar->addWidget(partsTitle_);
  bar->addStretch();
  bar->addWidget(partsSortButton_);
  bar->addWidget(rotationButton_);
  bar->addWidget(acadButton_);
  bar->addWidget(bandButton_);
  bar->addWidget(partsToolsButton_);
  bar->addWidget(bandBox_);
  bar->addWidget(partsMaterialBox_);
  column->addLayout(bar);
  column->addWidget(partsGrid_, 1);
  return panel;
}

void DataPage::Retranslate() {
  auto msg = [this](Message m) { return ctx_.Msg(m); };
  addProject_->setText(msg(Message::AddProject));
  saveProject_->setText(msg(Message::SaveProject));
  runCalculation_->setText(msg(Message::RunCalculation));
  totalAreas_->setText(msg(Message::TotalAreas));
  fileManager_->setText(msg(Message::FileManager));
  sheetsTitle_->setText(msg(Message::TableOfSheets));
  partsTitle_->setText(msg(Message::TableOfParts));

  sheetsSortButton_->setText(msg(Message::SortBy));
  partsSortButton_->setText(msg(Message::SortBy));
  // The first four sort texts are shared by both menus; parts items 4 to 6 have texts of their
  // own.
  for (int i = 0; i < 4; ++i) {
    sheetsSort_[static_cast<std::size_t>(i)]->setText(msg(kSortItems[i]));
    partsSort_[static_cast<std::size_t>(i)]->setText(msg(kSortItems[i]));
  }
  partsSort_[4]->setText(msg(Message::SortRotation));
  partsSort_[5]->setText(msg(Message::Customer));
  partsSort_[6]->setText(msg(Message::OrderNoSort));
  sheetsToolsButton_->setText(msg(Message::Tools));
  partsToolsButton_->setText(msg(Message::Tools));
  for (auto [select, clear, del] : {std::tuple{sheetsSelectAll_, sheetsClear_, sheetsDelete_},
                                    std::tuple{partsSelectAll_, partsClear_, partsDelete_}}) {
    select->setText(msg(Message::SelectAll));
    clear->setText(msg(Message::ClearTable));
    del->setText(msg(Message::DeleteSelectedRows));
  }
  sheetsToStorehouse_->setText(msg(Message::MoveToStorehouse));
  sheetsRemoveCutOut_->setText(msg(Message::RemoveCutOutMaterial));
  sheetsCopy_->setText(msg(Message::CopyToClipboard));
  sheetsPaste_->setText(msg(Message::AddFromClipboard));
  partsMultiplier_->setText(msg(Message::PartsMultiplier));
  markParts_->setText(msg(Message::MarkParts));
  partsRemoveCutOut_->setText(msg(Message::RemoveCutOutParts));
  partsCopy_->setText(msg(Message::CopyToClipboard));
  partsPaste_->setText(msg(Message::AddFromClipboard));
  // The two lite clipboard commands take their texts from the extra texts, not the message table.
  partsCopyLite_->setText(ctx_.Msg(ExtraText::CopyToClipboardLite));
  partsPasteLite_->setText(ctx_.Msg(ExtraText::AddFromClipboardLite));
  rotationButton_->setText(msg(Message::Rotation));
  for (int r = 0; r < 3; ++r) rotation_[static_cast<std::size_t>(r)]->setText(msg(kRotationRules[r]));
  acadButton_->setText(msg(Message::AcadParts));
  acadAdd_->setText(msg(Message::AddAcadPart));
  acadShow_->setText(msg(Message::ShowAcadPart));
  bandButton_->setToolTip(msg(Message::EdgeBandArrangement));
  trimButton_->setToolTip(msg(Message::EdgeTrim));
  // Grid headers and the three dialogs follow the language through this same call.
  sheetsGrid_->tableModel().Retranslate();
  partsGrid_->tableModel().Retranslate();
  trimsDialog_->Retranslate();
  bandsDialog_->Retranslate();
  multiplierDialog_->Retranslate();
  bandBox_->setVisible(false);
}

void DataPage::UpdateCommandStates(bool layoutExists) {
  (void)layoutExists;  // "Remove Cut Out ..." ask the layout model itself
  // Sort, rotation and row commands follow whether each table has rows. The Clear actions are not
  // changed here, and the clipboard commands get their own check below.
  const bool sheets = !ctx_.tables.rxM.Empty();
  const bool parts = !ctx_.tables.rxD.Empty();
  for (QAction* a : sheetsSort_) a->setEnabled(sheets);
  for (QAction* a : partsSort_) a->setEnabled(parts);
  for (QAction* a : rotation_) a->setEnabled(parts);
  sheetsSelectAll_->setEnabled(sheets);
  sheetsDelete_->setEnabled(sheets);
  partsSelectAll_->setEnabled(parts);
  partsDelete_->setEnabled(parts);
  partsMultiplier_->setEnabled(parts);
  markParts_->setEnabled(parts);
  // Entries made by Pending stay disabled whatever the tables hold.
  for (QAction* a : pending_) a->setEnabled(false);
  UpdateAcadCommands();
  UpdateExchangeCommands();
}

void DataPage::UpdateAcadCommands() {
  const Table& d = ctx_.tables.rxD;
  // Show is offered only when the current part's PD field reads "A". Add is not changed here.
  acadShow_->setEnabled(!d.Empty() && d.AsString("PD") == "A");
}

void DataPage::SetMachineCommandsVisible(bool on) { markParts_->setVisible(on); }

void DataPage::FillMaterialBoxes() {
  const MaterialList& list = ctx_.tables.materials;
  for (QComboBox* box : {sheetsMaterialBox_, partsMaterialBox_}) {
    // The index, not the name, is kept across the refill. With index 5 chosen and the list cut to
    // 3 materials, the box is not set back to 5 and keeps whatever the refill left.
    const int keep = box->currentIndex();
    box->clear();
    // Item m carries material m's small texture, so a box index equals a material number;
    // SelectMaterial and ChooseMaterial rely on this.
    for (int m = 0; m < list.Count(); ++m) box->addItem(ctx_.textures.SmallIcon(m), QString::fromStdString(list.Name(m)));
    if (keep >= 0 && keep < box->count()) box->setCurrentIndex(keep);
  }
}

void DataPage::SelectMaterial(int material) {
  for (QComboBox* box : {sheetsMaterialBox_, partsMaterialBox_})
    if (material >= 0 && material < box->count()) box->setCurrentIndex(material);
}

void DataPage::RefreshNotesPickList() {
  Table& n = ctx_.tables.rxN;
  // rxN is posted unless it is already browsing, then sorted by NameN. Its names become the part
  // grid's pick list in that table order.
  if (n.state() != TableState::Browse) n.Post();
  n.Sort("NameN", true);
  QStringList items;
  for (int i = 0; i < n.Count(); ++i) items << QString::fromStdString(Table::ValueText(n.GetAt(i, "NameN")));
  partsGrid_->delegate().SetPickList(items);
}

void DataPage::RefreshBandBoxes() {
  bandBox_->clear();
  for (const auto& b : ctx_.tables.BandNames()) bandBox_->addItem(QString::fromStdString(b));
  // The hidden box starts on the first band name, which the sideChosen handler uses. The dialog
  // gets SideBandItems, with "-" first.
  if (bandBox_->count() > 0) bandBox_->setCurrentIndex(0);
  bandsDialog_->SetItems(ctx_.tables.SideBandItems());
}

void DataPage::ApplyColumnOptions() {
  const Options& o = ctx_.options;
  partsGrid_->SetColumnVisible("NameE", o.EdgeBandOn != 0);
  // The NameE column and the band button both follow EdgeBandOn.
  bandButton_->setVisible(o.EdgeBandOn != 0);
  partsGrid_->SetColumnVisible("Zakaz", o.OrderNoOn != 0);
  // SetZ shows only when RoundTo(IndentValue, 2) exceeds 0.01, so a result of exactly 0.01 still
  // hides it.
  partsGrid_->SetColumnVisible("SetZ", RoundTo(o.IndentValue, 2) > 0.01);
  // The three hidden columns are hidden again, so no option brings them back.
  for (const char* hidden : {"DateO", "NoteG", "Dist1"}) partsGrid_->SetColumnVisible(hidden, false);
}

}  // namespace kelvara
