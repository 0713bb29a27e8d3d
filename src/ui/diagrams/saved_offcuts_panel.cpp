/*
 * Shows a raised panel, hidden at first, with a bold title, the saved offcuts table rxSR in a
 * JobGrid, and an action button with a drop-down menu. The menu saves marked offcuts through
 * saveRequested, deletes selected or all rows, sorts by material, length, height or quantity, or
 * hides the panel. Its items are enabled anew each time it opens. Each command that changes the
 * table ends grid editing first, changes the tables through the offcut functions, then has the
 * grid follow the table. Retranslate sets every caption and runs once in the constructor.
 */
#include "ui/diagrams/saved_offcuts_panel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "layout/offcuts.h"
#include "ui/data/cell_painting.h"

namespace kelvara {
namespace {


// The material column: white, the material's picture in a square, then its name.
class SavedMaterialDelegate : public QStyledItemDelegate {
 public:
  // Draws the material column from the table's Num value instead of the grid's text.
  SavedMaterialDelegate(DiagramContext& ctx, QObject* parent) : QStyledItemDelegate(parent), ctx_(ctx) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Table& t = ctx_.tables.rxSR;
    // An empty table or a row past its end falls back to default painting.
    if (t.Empty() || index.row() >= t.Count()) return QStyledItemDelegate::paint(p, option, index);
    // Num is read as a 64-bit integer; any other stored type gives material -1 for the texture and
    // name lookups.
    const auto* n = std::get_if<std::int64_t>(&t.GetAt(index.row(), "Num"));
    const int material = n ? static_cast<int>(*n) : -1;
    p->save();
    p->fillRect(option.rect, Qt::white);
    PaintMaterialCell(*p, option.rect, ctx_.textures.Large(material), QString::fromStdString(ctx_.tables.MaterialName(material)),
                      Qt::black);
    p->restore();
  }

 private:
  DiagramContext& ctx_;
};

}  // namespace

SavedOffcutsPanel::SavedOffcutsPanel(DiagramContext& ctx, QWidget* parent) : QFrame(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("GBSR"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  resize(560, 300);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  title_ = new QLabel(this);
  QFont f = title_->font();
  f.setBold(true);
  title_->setFont(f);
  column->addWidget(title_);
  GridBehaviour b;
  GSR = new JobGrid(Grid::SavedOffcuts, ctx.tables, ctx.tables.rxSR,
                    {{"NC", Message::No, "", true},
                     {"Name", Message::Material, "", true, ColumnKind::Material},
                     {"X", std::nullopt, "X", true},
                     {"Y", std::nullopt, "Y", true},
                     {"Q", Message::Quantity, "", true},
                     {"Note", Message::NotesOffcutName, "", true}},
                    ctx.textures, ctx.messages, b, this);
  GSR->setObjectName(QStringLiteral("GSR"));
  GSR->setItemDelegateForColumn(1, new SavedMaterialDelegate(ctx, GSR));
  // Widths cover the first five columns; the sixth, Note, takes the rest as the stretched last
  // section.
  const int widths[] = {40, 150, 70, 70, 70};
  for (int c = 0; c < 5; ++c) GSR->SetColumnWidthOf(c, widths[c]);
  GSR->horizontalHeader()->setStretchLastSection(true);
  column->addWidget(GSR, 1);

  butSR = new QToolButton(this);
  butSR->setObjectName(QStringLiteral("butSR"));
  butSR->setPopupMode(QToolButton::InstantPopup);
  butSR->setToolButtonStyle(Qt::ToolButtonTextOnly);
  PmSR = new QMenu(butSR);
  // Actions start without text; Retranslate below fills every caption.
  N37 = PmSR->addAction(QString());
  PmSR->addSeparator();
  N38 = PmSR->addAction(QString());
  N40 = PmSR->addAction(QString());
  PmSR->addSeparator();
  N42 = PmSR->addMenu(QString());
  N56 = N42->addAction(QString());
  N59 = N42->addAction(QString());
  N60 = N42->addAction(QString());
  N61 = N42->addAction(QString());
  PmSR->addSeparator();
  N39 = PmSR->addAction(QString());
  butSR->setMenu(PmSR);
  column->addWidget(butSR, 0, Qt::AlignLeft);

  connect(PmSR, &QMenu::aboutToShow, this, &SavedOffcutsPanel::UpdateMenu);
  connect(N37, &QAction::triggered, this, &SavedOffcutsPanel::saveRequested);
  connect(N38, &QAction::triggered, this, &SavedOffcutsPanel::DeleteSelectedRows);
  connect(N40, &QAction::triggered, this, &SavedOffcutsPanel::DeleteAllRows);
  connect(N56, &QAction::triggered, this, [this] { Sort(SavedOffcutsOrder::Material); });
  connect(N59, &QAction::triggered, this, [this] { Sort(SavedOffcutsOrder::Length); });
  connect(N60, &QAction::triggered, this, [this] { Sort(SavedOffcutsOrder::Height); });
  connect(N61, &QAction::triggered, this, [this] { Sort(SavedOffcutsOrder::Quantity); });
  // The cancel item only hides the panel.
  connect(N39, &QAction::triggered, this, &QWidget::hide);
  Retranslate();
  hide();
}

void SavedOffcutsPanel::UpdateMenu() {
  const bool rows = !ctx_.tables.rxSR.Empty();
  // Saving depends on the viewed result having offcut lists, not on rows in the table.
  N37->setEnabled(!ctx_.View().OffcutLists.empty());
  N38->setEnabled(rows);
  N40->setEnabled(rows);
  // A submenu is disabled through its menu action.
  N42->menuAction()->setEnabled(rows);
  N39->setEnabled(true);
}

void SavedOffcutsPanel::DeleteSelectedRows() {
  // Editing ends before the table changes under the grid.
  GSR->FinishEditing();
  // Marks are cleared only when the deletion reports success.
  if (DeleteSelectedSavedOffcuts(ctx_.tables, GSR->MarkedRows())) GSR->UnmarkAll();
  // The grid follows the table even when nothing was deleted.
  GSR->FollowTable();
}

void SavedOffcutsPanel::DeleteAllRows() {
  GSR->FinishEditing();
  DeleteAllSavedOffcuts(ctx_.tables);
  GSR->FollowTable();
}

void SavedOffcutsPanel::Sort(SavedOffcutsOrder order) {
  GSR->FinishEditing();
  SortSavedOffcuts(ctx_.tables, order);
  GSR->FollowTable();
}

void SavedOffcutsPanel::Retranslate() {
  title_->setText(ctx_.Msg(Message::SavedOffcuts));
  butSR->setText(ctx_.Msg(Message::MainActions));
  N37->setText(ctx_.Msg(Message::SaveMarkedOffcuts));
  N38->setText(ctx_.Msg(Message::DeleteSelectedRows));
  N40->setText(ctx_.Msg(Message::DeleteAllSaved));
  N42->setTitle(ctx_.Msg(Message::SortBy));
  N56->setText(ctx_.Msg(Message::SortMaterial));
  N59->setText(ctx_.Msg(Message::Length));
  N60->setText(ctx_.Msg(Message::Height));
  N61->setText(ctx_.Msg(Message::Quantity));
  N39->setText(ctx_.Msg(Message::CancelMenuItem));
  // The grid model's own captions follow the language too.
  GSR->tableModel().Retranslate();
}

}  // namespace kelvara
