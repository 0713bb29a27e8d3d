#include "ui/options/options_page.h"

#include <QMenu>
#include <QVBoxLayout>

#include "ui/common/icons.h"
#include "ui/widgets/splitter_width.h"

namespace kelvara {
namespace {

// Category items and the titles of their panels_.
constexpr Message kCategoryItems[] = {Message::General,        Message::Style,      Message::NameOfMaterial,
                                     Message::NameOfEdgeBand, Message::DiagramsCategory, Message::PrintSetup,
                                     Message::NotesList};
constexpr Message kCategoryTitles[] = {Message::MainParameters, Message::Exterior,  Message::ChangeMaterialName, Message::NameBandType,
                                   Message::ResultsViewing, Message::PrintSetup, Message::NotesList};
enum Category { kGeneral, kStyle, kMaterials, kBands, kDiagrams, kPrint, kNotes };

}  // namespace

OptionsPage::OptionsPage(WindowContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName("optionsPage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  categories_ = new QListWidget(splitter_);
  categories_->setObjectName("optionCategories");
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
  splitter_->addWidget(categories_);
  splitter_->addWidget(right);
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_);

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
  for (auto [b, m] : {std::pair{bandsTools_, bandsMenu}, std::pair{notesTools_, notesMenu}}) {
    b->setMenu(m);
    b->setIcon(MakeToolIcon(ToolIcon::Tools));
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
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
  connect(bandsDelete_, &QAction::triggered, this, &OptionsPage::DeleteBands);
  connect(bandsGrid_, &JobGrid::deleteKeyPressed, this, &OptionsPage::DeleteBands);
  connect(notesDelete_, &QAction::triggered, this, &OptionsPage::DeleteNotes);
  connect(notesGrid_, &JobGrid::deleteKeyPressed, this, &OptionsPage::DeleteNotes);

  for (int i = 0; i < static_cast<int>(std::size(kCategoryItems)); ++i) {
    switch (i) {
      case kMaterials: panels_->addWidget(GridPanel(materialsGrid_, nullptr)); break;
      case kBands: panels_->addWidget(GridPanel(bandsGrid_, bandsTools_)); break;
      case kNotes: panels_->addWidget(GridPanel(notesGrid_, notesTools_)); break;
      default: {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        placeholders_.push_back(l);
        panels_->addWidget(l);
      }
    }
  }
  connect(categories_, &QListWidget::currentRowChanged, this, &OptionsPage::ShowCategory);
  categories_->setCurrentRow(0);
  Retranslate();
}

QWidget* OptionsPage::GridPanel(JobGrid* grid, QToolButton* tools) {
  auto* w = new QWidget(this);
  auto* c = new QVBoxLayout(w);
  c->setContentsMargins(0, 0, 0, 0);
  if (tools) c->addWidget(tools, 0, Qt::AlignLeft);
  c->addWidget(grid, 1);
  return w;
}

void OptionsPage::ShowCategory(int index) {
  if (index < 0 || index >= panels_->count()) return;
  panels_->setCurrentIndex(index);
  title_->setText(ctx_.Msg(kCategoryTitles[index]));
  JobGrid* grid = index == kMaterials ? materialsGrid_ : index == kBands ? bandsGrid_ : index == kNotes ? notesGrid_ : nullptr;
  if (grid) {
    grid->table().First();
    grid->FollowTable();
    if (index == kNotes) grid->setFocus();
  }
  UpdateCommandStates();
}

void OptionsPage::UpdateCommandStates() {
  const bool bands = !ctx_.tables.rxT.Empty();
  const bool notes = !ctx_.tables.rxN.Empty();
  bandsClear_->setEnabled(bands);
  bandsDelete_->setEnabled(bands);
  notesClear_->setEnabled(notes);
  notesDelete_->setEnabled(notes);
}

void OptionsPage::DeleteBands() {
  bandsGrid_->FinishEditing();
  if (ctx_.tables.rxT.Empty() || !ctx_.Ask(Message::DeleteSelectedRows)) return;
  ctx_.commands.DeleteBandRows(bandsGrid_->MarkedBookmarks());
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
  ShowCategory(categories_->currentRow());
  for (auto* b : {bandsTools_, notesTools_}) b->setText(ctx_.Msg(Message::Tools));
  for (auto* a : {bandsClear_, notesClear_}) a->setText(ctx_.Msg(Message::ClearTable));
  for (auto* a : {bandsDelete_, notesDelete_}) a->setText(ctx_.Msg(Message::DeleteSelectedRows));
  for (JobGrid* g : {materialsGrid_, bandsGrid_, notesGrid_}) g->tableModel().Retranslate();
  for (QLabel* l : placeholders_) l->clear();
}

void OptionsPage::FinishEditing() {
  for (JobGrid* g : {materialsGrid_, bandsGrid_, notesGrid_}) g->PostRow();
}

void OptionsPage::MarkLastRows() {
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

int OptionsPage::ListWidth() const { return FirstPanelWidth(splitter_); }

void OptionsPage::SetListWidth(int width) { SetFirstPanelWidth(splitter_, width); }

}  // namespace kelvara
