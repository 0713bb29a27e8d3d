/*
 * Builds the Options page from a splitter: a category list on the left and, on the right, a title,
 * a stack of seven panels and an Ok button. The row of a category, its panel's index in the stack
 * and the Category enum value are the same number, which is used to index kCategoryItems and
 * kCategoryTitles. Three JobGrids edit the materials, band and notes tables of the shared context.
 * The band and notes grids have tool menus whose clear and delete actions ask first, run through
 * ctx_.commands and emit bandsEdited or notesEdited. ShowOptions fills the controls. ApplyBasic
 * and then ApplyScaling read them back, and FailedField shows any field that held no integer. Most
 * buttons only emit signals for others to handle.
 */
#include "ui/options/options_page.h"

#include <QMenu>
#include <QVBoxLayout>

#include "ui/common/icons.h"
#include "ui/widgets/splitter_width.h"

namespace kelvara {
namespace {

// Category items and the titles of their panels.
constexpr Message kCategoryItems[] = {Message::General,        Message::Style,      Message::NameOfMaterial,
                                     Message::NameOfEdgeBand, Message::DiagramsCategory, Message::PrintSetup,
                                     Message::NotesList};
// Parallel to kCategoryItems; both arrays need one entry per Category value, in enum order.
constexpr Message kCategoryTitles[] = {Message::MainParameters, Message::Exterior,  Message::ChangeMaterialName, Message::NameBandType,
                                   Message::ResultsViewing, Message::PrintSetup, Message::NotesList};

// The language group: item 0 English, 1 Russian, 2 Polish; its texts are given per language.
constexpr int kLanguageOfItem[] = {kEnglish, kRussian, kPolish};
// One row of captions for the language group, with its three items in kLanguageOfItem order.
struct LanguageGroupTexts {
  const char* caption;
  const char* items[3];
};
// The row for a language is that language's value minus 1 when it lies between kRussian and
// kPolish, and row 1 otherwise (see Retranslate). The rows must therefore follow the order of
// those values.
constexpr LanguageGroupTexts kLanguageGroupTexts[] = {
    {"Язык", {"Английский", "Русский", "Польский"}},  // Russian
    {"Language", {"English", "Russian", "Polish"}},     // English
    {"Jezyk", {"English", "Russian", "Polski"}},        // Polish
};

}  // namespace

OptionsPage::OptionsPage(WindowContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName("optionsPage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  categories_ = new QListWidget(splitter_);
  categories_->setObjectName("optionCategories");
  categories_->setWordWrap(true);  // long category names show whole
  categories_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Empty items are added only to reserve the rows; Retranslate sets their texts.
  for (std::size_t i = 0; i < std::size(kCategoryItems); ++i) categories_->addItem(QString());
  auto* right = new QWidget(splitter_);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(6, 0, 0, 0);
  title_ = new QLabel(right);
  title_->setObjectName("optionsTitle");
  QFont f = title_->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  title_->setFont(f);
  panels_ = new QStackedWidget(right);
  rightColumn->addWidget(title_);
  rightColumn->addWidget(panels_, 1);
  // The "Ok" text is fixed and is not changed by Retranslate.
  ok_ = new QPushButton("Ok", right);
  ok_->setObjectName("optionsOk");
  ok_->setMinimumWidth(90);
  rightColumn->addWidget(ok_, 0, Qt::AlignRight);
  connect(ok_, &QPushButton::clicked, this, &OptionsPage::okPressed);
  splitter_->addWidget(categories_);
  splitter_->addWidget(right);
  // Only the right side stretches, so extra window width goes to the panels, not to the category
  // list.
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_);

  // The materials grid gets default behaviour. The bands grid gets enterAppends with WhenMarked
  // deletion, and the notes grid gets enterAppends with Always deletion; the shared value is
  // changed between constructions to produce this.
  GridBehaviour listBehaviour;
  listBehaviour.enterAppends = true;
  materialsGrid_ = new JobGrid(Grid::Materials, ctx.tables, ctx.tables.rxOM,
                              {{"NC", Message::No, "", true},
                               {"Mat", Message::NameOfMaterial, "", false, ColumnKind::Material},
                               {"KW", Message::SawWidth}},
                              ctx.textures, ctx.messages, GridBehaviour{}, this);
  materialsGrid_->setObjectName("materialsGrid");
  listBehaviour.deleteKey = GridBehaviour::DeleteKey::WhenMarked;
  bandsGrid_ = new JobGrid(Grid::Bands, ctx.tables, ctx.tables.rxT,
                          {{"NC", Message::No, "", true}, {"NameE", Message::NameOfEdgeBand}}, ctx.textures, ctx.messages,
                          listBehaviour, this);
  bandsGrid_->setObjectName("bandsGrid");
  listBehaviour.deleteKey = GridBehaviour::DeleteKey::Always;
  notesGrid_ = new JobGrid(Grid::Notes, ctx.tables, ctx.tables.rxN, {{"NC", Message::No, "", true}, {"NameN", Message::Notes}},
                          ctx.textures, ctx.messages, listBehaviour, this);
  notesGrid_->setObjectName("notesGrid");
  // Column 0 of each grid is 40 wide; the materials name column is widened further.
  for (JobGrid* g : {materialsGrid_, bandsGrid_, notesGrid_}) g->SetColumnWidthOf(0, 40);
  materialsGrid_->SetColumnWidthOf(1, 220);

  auto* bandsMenu = new QMenu(this);
  bandsClear_ = bandsMenu->addAction(QString());
  bandsClear_->setObjectName("bandsClear");
  bandsDelete_ = bandsMenu->addAction(QString());
  auto* notesMenu = new QMenu(this);
  notesClear_ = notesMenu->addAction(QString());
  notesDelete_ = notesMenu->addAction(QString());
  bandsTools_ = new QToolButton(this);
  notesTools_ = new QToolButton(this);
  // InstantPopup opens the menu on any click on the button, since the button has no action of its
  // own.
  for (auto [b, m] : {std::pair{bandsTools_, bandsMenu}, std::pair{notesTools_, notesMenu}}) {
    b->setMenu(m);
    b->setIcon(MakeToolIcon(ToolIcon::Tools));
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  // The open edit is finished before asking, so a half-typed row is posted first. Declining the
  // question leaves the table as it is and emits nothing.
  connect(bandsClear_, &QAction::triggered, this, [this] {
    bandsGrid_->FinishEditing();
    if (!ctx_.Ask(Message::ClearTableQuestion)) return;
    ctx_.commands.ClearTable(ctx_.tables.rxT);
    emit bandsEdited();
  });
  connect(notesClear_, &QAction::triggered, this, [this] {
    notesGrid_->FinishEditing();
    if (!ctx_.Ask(Message::ClearTableQuestion)) return;
    ctx_.commands.ClearTable(ctx_.tables.rxN);
    emit notesEdited();
  });
  // The menu item and the grid's Delete key both go to DeleteBands; notes are wired the same way
  // below.
  connect(bandsDelete_, &QAction::triggered, this, &OptionsPage::DeleteBands);
  connect(bandsGrid_, &JobGrid::deleteKeyPressed, this, &OptionsPage::DeleteBands);
  connect(notesDelete_, &QAction::triggered, this, &OptionsPage::DeleteNotes);
  connect(notesGrid_, &JobGrid::deleteKeyPressed, this, &OptionsPage::DeleteNotes);

  general_ = new GeneralPanel(ctx.messages, this);
  connect(general_, &GeneralPanel::folderButtonPressed, this, &OptionsPage::folderRequested);
  results_ = new ResultsPanel(ctx.messages, this);
  // The switch adds the panels in Category order, so the stack index equals the category. A new
  // category without a case here leaves the stack short, and ShowCategory then ignores that row.
  for (int i = 0; i < static_cast<int>(std::size(kCategoryItems)); ++i) {
    switch (i) {
      case kGeneral: panels_->addWidget(general_); break;
      case kStyle: panels_->addWidget(StylePanel()); break;
      case kMaterials: panels_->addWidget(GridPanel(materialsGrid_, nullptr)); break;
      case kBands: panels_->addWidget(GridPanel(bandsGrid_, bandsTools_)); break;
      case kDiagrams: panels_->addWidget(results_); break;
      case kPrint: panels_->addWidget(PrintPanel()); break;
      case kNotes: panels_->addWidget(GridPanel(notesGrid_, notesTools_)); break;
    }
  }
  // Connected before choosing row 0, so ShowCategory runs for it. At that point the page is
  // hidden, so no focus moves.
  connect(categories_, &QListWidget::currentRowChanged, this, &OptionsPage::ShowCategory);
  categories_->setCurrentRow(0);
  // Runs last because it writes texts into the panels, menus and title created above.
  Retranslate();
}

// A null `tools` gives a panel holding only the grid, as for materials.
QWidget* OptionsPage::GridPanel(JobGrid* grid, QToolButton* tools) {
  auto* w = new QWidget(this);
  auto* c = new QVBoxLayout(w);
  c->setContentsMargins(0, 0, 0, 0);
  if (tools) c->addWidget(tools, 0, Qt::AlignLeft);
  c->addWidget(grid, 1);
  return w;
}

QWidget* OptionsPage::StylePanel() {
  auto* w = new QWidget(this);
  auto* c = new QVBoxLayout(w);
  c->setContentsMargins(4, 4, 4, 4);
  changeThemes_ = new QPushButton(w);
  changeThemes_->setObjectName("changeThemes");
  connect(changeThemes_, &QPushButton::clicked, this, &OptionsPage::changeSkinRequested);
  language_ = new RadioGroup(w);
  language_->setObjectName("languageGroup");
  c->addWidget(changeThemes_, 0, Qt::AlignLeft);
  c->addSpacing(8);
  c->addWidget(language_, 0, Qt::AlignLeft);
  c->addStretch(1);
  return w;
}

QWidget* OptionsPage::PrintPanel() {
  auto* w = new QWidget(this);
  auto* c = new QVBoxLayout(w);
  c->setContentsMargins(4, 4, 4, 4);
  printerSetup_ = new QPushButton(w);
  printerSetup_->setObjectName("printerSetup");
  pageSetup_ = new QPushButton(w);
  pageSetup_->setObjectName("pageSetup");
  fontSetup_ = new QPushButton(w);
  fontSetup_->setObjectName("fontSetup");
  for (QPushButton* b : {printerSetup_, pageSetup_, fontSetup_}) {
    b->setMinimumWidth(180);
    c->addWidget(b, 0, Qt::AlignLeft);
  }
  c->addSpacing(8);
  // Kept in the per-user settings, not in the options file.
  machineCommands_ = new QCheckBox(w);
  machineCommands_->setObjectName("machineCommands");
  c->addWidget(machineCommands_, 0, Qt::AlignLeft);
  labelBarcodes_ = new QCheckBox(w);
  labelBarcodes_->setObjectName("labelBarcodes");
  c->addWidget(labelBarcodes_, 0, Qt::AlignLeft);
  c->addStretch(1);
  connect(printerSetup_, &QPushButton::clicked, this, &OptionsPage::printerSetupRequested);
  connect(pageSetup_, &QPushButton::clicked, this, &OptionsPage::pageSetupRequested);
  connect(fontSetup_, &QPushButton::clicked, this, &OptionsPage::fontSetupRequested);
  connect(machineCommands_, &QCheckBox::toggled, this, &OptionsPage::machineCommandsToggled);
  connect(labelBarcodes_, &QCheckBox::toggled, this, &OptionsPage::labelBarcodesToggled);
  return w;
}

void OptionsPage::SetMachineCommandsShown(bool on) {
  // Blocking keeps the stored setting from being echoed back through machineCommandsToggled.
  const QSignalBlocker quiet(machineCommands_);
  machineCommands_->setChecked(on);
}

void OptionsPage::SetLabelBarcodes(bool on) {
  const QSignalBlocker quiet(labelBarcodes_);
  labelBarcodes_->setChecked(on);
}

// Signals are blocked so that selecting the row does not run ShowCategory again. FailedField
// relies on this: ShowCategory would reload "Layout Diagrams" from the options and overwrite the
// invalid text before it is shown.
void OptionsPage::ShowPanel(int index) {
  panels_->setCurrentIndex(index);
  title_->setText(ctx_.Msg(kCategoryTitles[index]));
  const QSignalBlocker quiet(categories_);
  categories_->setCurrentRow(index);
}

void OptionsPage::ShowCategory(int index) {
  // Rejects -1, which the list emits when it has no current row, and any row without a panel.
  if (index < 0 || index >= panels_->count()) return;
  ShowPanel(index);
  // The focus only moves on a page the user sees (not into a hidden page at start).
  const bool seen = isVisible();
  if (index == kGeneral && seen) general_->FocusFirst();
  if (index == kDiagrams) {
    results_->Show(ctx_.options);  // unapplied edits of this panel are dropped
    if (seen) results_->FocusFirst();
  }
  // Only the three grid categories move their table to the first row and make the grid follow it;
  // notes also take the focus.
  JobGrid* grid = index == kMaterials ? materialsGrid_ : index == kBands ? bandsGrid_ : index == kNotes ? notesGrid_ : nullptr;
  if (grid) {
    grid->table().First();
    grid->FollowTable();
    if (index == kNotes) grid->setFocus();
  }
  UpdateCommandStates();
}

void OptionsPage::UpdateCommandStates() {
  // Clear and delete are offered only for a table that has rows.
  const bool bands = !ctx_.tables.rxT.Empty();
  const bool notes = !ctx_.tables.rxN.Empty();
  bandsClear_->setEnabled(bands);
  bandsDelete_->setEnabled(bands);
  notesClear_->setEnabled(notes);
  notesDelete_->setEnabled(notes);
}

void OptionsPage::DeleteBands() {
  bandsGrid_->FinishEditing();
  // On an empty table this returns without asking.
  if (ctx_.tables.rxT.Empty() || !ctx_.Ask(Message::DeleteSelectedRows)) return;
  ctx_.commands.DeleteBandRows(bandsGrid_->MarkedBookmarks());
  // The marks are removed after the deletion, and the grid follows the table again after the rows
  // were removed.
  bandsGrid_->UnmarkAll();
  bandsGrid_->FollowTable();
  emit bandsEdited();
}

void OptionsPage::DeleteNotes() {
  notesGrid_->FinishEditing();
  if (ctx_.tables.rxN.Empty() || !ctx_.Ask(Message::DeleteSelectedRows)) return;
  ctx_.commands.DeleteListRows(ctx_.tables.rxN, notesGrid_->MarkedBookmarks());
  notesGrid_->UnmarkAll();
  notesGrid_->FollowTable();
  emit notesEdited();
}

void OptionsPage::Retranslate() {
  for (int i = 0; i < categories_->count(); ++i) categories_->item(i)->setText(ctx_.Msg(kCategoryItems[i]));
  // Skipped while the stack has no current panel (index -1).
  if (panels_->currentIndex() >= 0) title_->setText(ctx_.Msg(kCategoryTitles[panels_->currentIndex()]));
  for (auto* b : {bandsTools_, notesTools_}) b->setText(ctx_.Msg(Message::Tools));
  for (auto* a : {bandsClear_, notesClear_}) a->setText(ctx_.Msg(Message::ClearTable));
  for (auto* a : {bandsDelete_, notesDelete_}) a->setText(ctx_.Msg(Message::DeleteSelectedRows));
  for (JobGrid* g : {materialsGrid_, bandsGrid_, notesGrid_}) g->tableModel().Retranslate();
  general_->Retranslate();
  results_->Retranslate();
  changeThemes_->setText(ctx_.Msg(Message::ChangeThemes));
  const int language = ctx_.messages.language();
  // For example, a language of kRussian selects row 0, and any value outside kRussian..kPolish
  // uses row 1.
  const LanguageGroupTexts& texts = kLanguageGroupTexts[language >= kRussian && language <= kPolish ? language - 1 : 1];
  language_->setTitle(QString::fromUtf8(texts.caption));
  language_->SetItems({QString::fromUtf8(texts.items[0]), QString::fromUtf8(texts.items[1]), QString::fromUtf8(texts.items[2])});
  language_->setEnabled(true);
  printerSetup_->setText(ctx_.Msg(Message::PrinterSetup));
  pageSetup_->setText(ctx_.Msg(Message::PageSetup));
  fontSetup_->setText(ctx_.Msg(Message::FontSetup));
  machineCommands_->setText(ctx_.Msg(ExtraText::ShowMachineCommands));
  labelBarcodes_->setText(ctx_.Msg(ExtraText::LabelBarcodes));
}

void OptionsPage::ShowOptions(const Options& o, const SearchChoice& search) {
  general_->Show(o, search);
  results_->Show(o);
  // When o.Language matches none of the three items, the index stays -1 and no item is chosen, so
  // ChosenLanguage then returns its `current` argument.
  int item = -1;
  for (int i = 0; i < 3; ++i)
    if (kLanguageOfItem[i] == o.Language) item = i;
  language_->setIndex(item);
}

void OptionsPage::ApplyBasic(Options& o) const { general_->ApplyBasic(o); }

// Order matters: when a result factor fails, nothing below runs. OrderNoOn is set before decimals
// are checked, so a bad decimals field still updates OrderNoOn but keeps the old Decimals.
bool OptionsPage::ApplyScaling(Options& o) {
  if (BoundedNumberEdit* failed = results_->Apply(o)) {
    FailedField(kDiagrams, failed);
    return false;
  }
  o.OrderNoOn = general_->OrderNoTicked() ? 1 : 0;
  const auto decimals = general_->decimalsEdit()->number();
  if (!decimals) {
    FailedField(kGeneral, general_->decimalsEdit());
    return false;
  }
  // The field's range of 0–3 makes the byte cast exact.
  o.Decimals = static_cast<std::uint8_t>(*decimals);
  return true;
}

// Switches the panel without reloading it, then selects the bad text. For example, a decimals
// field holding "x" gives the message: the InputDataError text, ": ", the field's accessible name,
// then "x" in quotes.
void OptionsPage::FailedField(int category, QLineEdit* field) {
  ShowPanel(category);
  field->setFocus();
  field->selectAll();
  ctx_.ui.Error(ctx_.messages.Msg(Message::InputDataError) + ": " + field->accessibleName().toStdString() + " \"" +
                field->text().toStdString() + "\"");
}

int OptionsPage::ChosenLanguage(int current) const {
  const int item = language_->index();
  // An index of -1 or any item past the third returns `current` unchanged.
  return item >= 0 && item < 3 ? kLanguageOfItem[item] : current;
}

void OptionsPage::FinishEditing() {
  for (JobGrid* g : {materialsGrid_, bandsGrid_, notesGrid_}) g->PostRow();
}

void OptionsPage::MarkLastRows() {
  // Only the materials and band grids mark their last row; notes are left out.
  for (JobGrid* g : {materialsGrid_, bandsGrid_}) g->MarkLastRow();
}

bool OptionsPage::FocusGrid(Grid grid) {
  JobGrid* g = grid == Grid::Materials ? materialsGrid_
               : grid == Grid::Bands   ? bandsGrid_
               : grid == Grid::Notes   ? notesGrid_
                                       : nullptr;
  if (g) g->FollowAndFocus();
  return g != nullptr;
}

// shown_ is set on the first show and never cleared, so the width is 0 only before the page has
// ever been shown.
int OptionsPage::ListWidth() const { return shown_ ? FirstPanelWidth(splitter_) : 0; }

void OptionsPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  shown_ = true;
}

// Applied even before the first show, unlike ListWidth, which reports 0 until then.
void OptionsPage::SetListWidth(int width) { SetFirstPanelWidth(splitter_, width); }

}  // namespace kelvara
