/*
 * Keeps a QTableView and one Table in step in both directions. FollowTable moves the view's cursor
 * to the table's position, and currentChanged moves the table to the row the user picks; the
 * following_ flag stops each from feeding the other. Marked rows are the view's row selection,
 * handed out as sorted positions or as bookmarks. Keys, edit triggers and editor end hints become
 * table actions (insert, append, cancel, post, advance), chosen by GridBehaviour. widths_
 * remembers every column's width, so a hidden column comes back at its last size.
 */
#include "ui/data/job_grid.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

namespace kelvara {
namespace {

// Rows have a fixed height in pixels, and the header lets a row shrink by at most two pixels below
// it.
constexpr int kRowHeight = 20;

// Only mouse and key events carry modifiers; every other event counts as unmodified, so
// selectionCommand treats it as a plain action.
Qt::KeyboardModifiers ModifiersOf(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return static_cast<const QMouseEvent*>(event)->modifiers();
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return static_cast<const QKeyEvent*>(event)->modifiers();
    default: return Qt::NoModifier;
  }
}

}  // namespace

JobGrid::JobGrid(Grid which, JobTables& tables, Table& table, std::vector<GridColumn> columns,
                 const MaterialTextures& textures, const MessageTable& messages, GridBehaviour behaviour,
                 QWidget* parent)
    : QTableView(parent), which_(which), tables_(tables), table_(table), behaviour_(behaviour) {
  // The model and the delegate are parented to the grid, so they live exactly as long as it does.
  model_ = new TableModel(table, std::move(columns), messages, this);
  delegate_ = new GridDelegate(tables, *model_, textures, this);
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setAlternatingRowColors(false);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  verticalHeader()->setMinimumSectionSize(kRowHeight - 2);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setMinimumWidth(18);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // widths_ gets one entry per model column and is then filled with the real widths; every later
  // widths_[c] relies on it having columnCount() entries.
  widths_.assign(static_cast<std::size_t>(model_->columnCount()), horizontalHeader()->defaultSectionSize());
  for (int c = 0; c < model_->columnCount(); ++c) widths_[static_cast<std::size_t>(c)] = columnWidth(c);
  // Hiding a column resizes its section to 0, and a size of 0 is ignored, so the width
  // SetColumnVisible and ColumnWidth restore survives the hide.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    if (size > 0 && logical >= 0 && logical < static_cast<int>(widths_.size()))
      widths_[static_cast<std::size_t>(logical)] = size;
  });
  connect(model_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
    if (o == Qt::Horizontal) FitColumns();  // the titles changed language
  });
  connect(model_, &TableModel::tableCurrentChanged, this, [this](int) { FollowTable(); });
  connect(delegate_, &GridDelegate::ellipsisClicked, this, &JobGrid::ellipsisClicked);
  // Puts the cursor on the table's current record before the columns are widened to fit.
  FollowTable();
  FitColumns();
}

namespace {

// The widest number a column of sizes or row numbers is expected to show.
QString WidestNumber(const std::string& field) {
  // Returns sample text whose width stands for the widest value of a numeric field; an empty
  // result leaves the width to the title alone.
  if (field == "NC") return QStringLiteral("9999");
  if (field == "X" || field == "Y") return QStringLiteral("99999.9");
  if (field == "Q" || field == "QM") return QStringLiteral("99999");
  if (field == "KW") return QStringLiteral("9.999");
  return QString();
}

}  // namespace

// The width is the title's advance in the header font plus 14, raised to the sample number's
// advance in the grid font plus 12. Example: a 40 px title and a 50 px "99999.9" give max(54, 62)
// = 62.
int JobGrid::FittingWidth(int column) const {
  if (column < 0 || column >= model_->columnCount()) return 0;
  const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  int w = horizontalHeader()->fontMetrics().horizontalAdvance(title) + 14;
  const QString number = WidestNumber(model_->column(column).field);
  if (!number.isEmpty()) w = std::max(w, fontMetrics().horizontalAdvance(number) + 12);
  return w;
}

// Only widens: both the remembered and the shown width are raised to the fitting width, and a
// wider column keeps its width.
void JobGrid::FitColumns() {
  for (int c = 0; c < model_->columnCount(); ++c) {
    const int w = FittingWidth(c);
    if (widths_[static_cast<std::size_t>(c)] < w) widths_[static_cast<std::size_t>(c)] = w;
    if (!isColumnHidden(c) && columnWidth(c) < w) setColumnWidth(c, w);
  }
}

// One index per fully selected row; positions at or past the table's count are dropped, and the
// rest are sorted and made unique.
std::vector<int> JobGrid::MarkedRows() const {
  std::vector<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex& i : selectionModel()->selectedRows())
    if (i.row() < table_.Count()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Bookmarks name rows by id, so a command can still find each row after earlier deletions shift
// the positions.
std::vector<Table::Bookmark> JobGrid::MarkedBookmarks() const {
  std::vector<Table::Bookmark> marks;
  for (int r : MarkedRows()) marks.push_back(table_.RowAt(r).id);
  return marks;
}

bool JobGrid::HasMarks() const { return !MarkedRows().empty(); }

// Adds the whole row to the existing marks; a row outside the model is ignored.
void JobGrid::MarkRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  selectionModel()->select(model_->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void JobGrid::MarkAll() {
  if (model_->rowCount() == 0) return;
  const QItemSelection all(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
  selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void JobGrid::UnmarkAll() { selectionModel()->clearSelection(); }

// following_ blocks re-entry and tells currentChanged that the move came from the table. The
// current column is kept while it is visible; otherwise the leftmost visible column is used.
// NoUpdate moves the cursor without touching the marks.
void JobGrid::FollowTable() {
  if (following_ || !selectionModel()) return;
  following_ = true;
  const int row = table_.Position();
  // Set even when the position is -1 or out of range, so the tint of a row that is no longer
  // current goes away.
  delegate_->SetCurrentRow(row);
  if (row >= 0 && row < model_->rowCount()) {
    int col = currentIndex().isValid() ? currentIndex().column() : -1;
    if (col < 0 || isColumnHidden(col)) {
      // If every column is hidden, the loop stops at the last column.
      col = 0;
      while (col < model_->columnCount() - 1 && isColumnHidden(col)) ++col;
    }
    const QModelIndex idx = model_->index(row, col);
    if (idx != currentIndex()) selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    scrollTo(idx);
  }
  viewport()->update();
  following_ = false;
}

// A cursor move by the user moves the table. If the move ends on another row, the correction is
// queued with a zero timer, so it runs after this change has finished.
void JobGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (following_ || !current.isValid()) return;
  if (current.row() != table_.Position()) {
    table_.MoveTo(current.row());
    // A rule run by the post may have moved the table elsewhere: show where it is.
    if (table_.Position() != current.row()) QTimer::singleShot(0, this, [this] { FollowTable(); });
  }
  // The delegate gets the table's actual position, so the tint matches the table even before a
  // queued follow runs.
  delegate_->SetCurrentRow(table_.Position());
  viewport()->update();
}

void JobGrid::FinishEditing() {
  // commitData writes the editor's text into the model first; closing with NoHint then starts
  // neither the cancel nor the advance that closeEditor ties to other hints.
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* ed = indexWidget(currentIndex())) {
    commitData(ed);
    closeEditor(ed, QAbstractItemDelegate::NoHint);
  }
}

void JobGrid::PostRow() {
  FinishEditing();
  if (table_.state() != TableState::Browse) table_.Post();
}

// The same placement runs now and again on the next event loop turn. An unknown or hidden field
// only follows the table and takes the focus.
void JobGrid::FocusCell(const std::string& field) {
  const int c = model_->ColumnOf(field);
  auto focus = [this, c] {
    FollowTable();
    const int row = table_.Position();
    if (c >= 0 && !isColumnHidden(c) && row >= 0 && row < model_->rowCount()) {
      const QModelIndex idx = model_->index(row, c);
      selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
      scrollTo(idx);
    }
    setFocus(Qt::OtherFocusReason);
  };
  focus();
  // Once more after the grids have followed their tables again (a check runs with them held).
  QTimer::singleShot(0, this, focus);
}

void JobGrid::focusOutEvent(QFocusEvent* e) {
  QTableView::focusOutEvent(e);
  // The focus went to another control, not to this grid's editor or a pop-up of it: the row
  // left in edit state is posted.
  if (e->reason() == Qt::PopupFocusReason) return;
  QWidget* now = QApplication::focusWidget();
  if (!now || now == this || isAncestorOf(now)) return;
  if (table_.state() != TableState::Browse) PostRow();
}

// Read-only columns never edit. Only these four kinds open an editor; Trim and Band cells are
// handled through ellipsisClicked instead.
bool JobGrid::Editable(int column) const {
  if (column < 0 || column >= model_->columnCount()) return false;
  const GridColumn& c = model_->column(column);
  if (c.readOnly) return false;
  return c.kind == ColumnKind::Plain || c.kind == ColumnKind::Notes || c.kind == ColumnKind::Rotation ||
         c.kind == ColumnKind::Material;
}

int JobGrid::NextEditableColumn(int fromColumn) const {
  // In the order the columns are shown.
  const int fromVisual = fromColumn < 0 ? -1 : horizontalHeader()->visualIndex(fromColumn);
  for (int v = fromVisual + 1; v < model_->columnCount(); ++v) {
    const int logical = horizontalHeader()->logicalIndex(v);
    if (!isColumnHidden(logical) && Editable(logical)) return logical;
  }
  return -1;
}

void JobGrid::AfterNewRow(int row) {
  FollowTable();
  if (behaviour_.cursorToSecondColumn && model_->columnCount() > 1) {
    // Visual position 1 is turned into a logical index, so the second shown column is used even
    // after columns have been moved.
    const QModelIndex idx = model_->index(row, horizontalHeader()->logicalIndex(1));
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    scrollTo(idx);
  }
  emit rowAdded(row);
}

int JobGrid::InsertRow() {
  FinishEditing();
  // The position is read after Insert or Append, so it is the row just added.
  if (behaviour_.insertBefore) table_.Insert();
  else table_.Append();
  const int row = table_.Position();
  AfterNewRow(row);
  return row;
}

int JobGrid::AppendRow() {
  FinishEditing();
  table_.Append();
  const int row = table_.Position();
  AfterNewRow(row);
  return row;
}

// Goes to the next editable cell on the right, or else to the first editable cell of the next row
// (column 0 if none is editable). On the last row it appends a new row.
void JobGrid::AdvanceAfterEnter() {
  const QModelIndex cur = currentIndex();
  if (!cur.isValid()) return;
  const int next = NextEditableColumn(cur.column());
  if (next >= 0) {
    selectionModel()->setCurrentIndex(model_->index(cur.row(), next), QItemSelectionModel::NoUpdate);
    return;
  }
  if (cur.row() + 1 < model_->rowCount()) {
    const int first = NextEditableColumn(-1);
    selectionModel()->setCurrentIndex(model_->index(cur.row() + 1, std::max(first, 0)), QItemSelectionModel::NoUpdate);
    return;
  }
  AppendRow();
}

void JobGrid::keyPressEvent(QKeyEvent* e) {
  // While an editor is open, every key goes to the base class, so the editor's own keys are never
  // turned into row commands.
  if (state() == QAbstractItemView::EditingState) return QTableView::keyPressEvent(e);
  // The keypad modifier is ignored, so keypad Enter and Insert count as plain keys.
  const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  switch (e->key()) {
    case Qt::Key_Insert:
      if (!plain) break;
      InsertRow();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!plain) break;
      if (behaviour_.enterAppends) {
        AppendRow();
        return;
      }
      if (behaviour_.enterAdvances) {
        AdvanceAfterEnter();
        return;
      }
      break;
    case Qt::Key_Delete:
      // Auto-repeat is ignored, so holding Delete emits at most once. A plain Delete is always
      // consumed, even when the rule emits nothing.
      if (!plain || e->isAutoRepeat()) break;
      if (behaviour_.deleteKey == GridBehaviour::DeleteKey::Always ||
          (behaviour_.deleteKey == GridBehaviour::DeleteKey::WhenMarked && HasMarks()))
        emit deleteKeyPressed();
      return;
    case Qt::Key_Escape:
      // Esc cancels a row in edit or insert state; in Browse it falls through to the base class.
      if (table_.state() != TableState::Browse) {
        table_.Cancel();
        FollowTable();
        return;
      }
      break;
    default: break;
  }
  QTableView::keyPressEvent(e);
}

bool JobGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!index.isValid()) return QTableView::edit(index, trigger, event);
  const auto* key = event && event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
  // typed is true only for AnyKeyPressed with a printable first character, so a lone arrow or
  // modifier key does not count.
  const bool typed = trigger == AnyKeyPressed && key && !key->text().isEmpty() && key->text().at(0).isPrint();
  const GridColumn& c = model_->column(index.column());

  // A double-click on a Trim or Band cell reports the mouse position through ellipsisClicked and
  // opens no editor.
  if (trigger == DoubleClicked && (c.kind == ColumnKind::Trim || c.kind == ColumnKind::Band)) {
    emit ellipsisClicked(index, QCursor::pos());
    return false;
  }
  if (typed && !Editable(index.column()) && c.kind == ColumnKind::Material) {
    // Typing on the material of a row (where a new row puts the cursor) goes on in the next
    // column that takes text.
    const int next = NextEditableColumn(index.column());
    if (next < 0) return false;
    const QModelIndex to = model_->index(index.row(), next);
    selectionModel()->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
    return edit(to, trigger, event);
  }
  if (Editable(index.column()) && (typed || trigger == DoubleClicked || trigger == EditKeyPressed)) {
    // The table is moved to the row first, so FilterFor judges the record that will be edited.
    // RefuseAll, or any typed character the filter rejects, drops the key and opens no editor.
    if (table_.Position() != index.row()) table_.MoveTo(index.row());
    const KeyFilter f = tables_.FilterFor(table_, c.field);
    if (f == KeyFilter::RefuseAll) return false;
    if (typed)
      for (const QChar ch : key->text())
        if (!JobTables::KeyAllowed(f, ch.unicode())) return false;
  }
  return QTableView::edit(index, trigger, event);
}

void JobGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool revert = hint == QAbstractItemDelegate::RevertModelCache;
  const bool submit = hint == QAbstractItemDelegate::SubmitModelCache;
  // SubmitModelCache reaches the base class as NoHint; the advance below runs instead.
  QTableView::closeEditor(editor, submit ? QAbstractItemDelegate::NoHint : hint);
  if (revert && table_.state() != TableState::Browse) {
    table_.Cancel();
    FollowTable();
  } else if (submit && behaviour_.enterAdvances && !advancing_ && model_->LastEditTaken()) {  // a refused cell keeps the cursor
    advancing_ = true;
    AdvanceAfterEnter();
    advancing_ = false;
  }
}

// With Ctrl or Shift, the base rules extend or toggle the marks. A plain mouse press clears them,
// and any other plain event leaves them untouched.
QItemSelectionModel::SelectionFlags JobGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  const auto command = QTableView::selectionCommand(index, event);
  if (!event) return command;  // a row header click or a programmatic selection
  if (ModifiersOf(event) & (Qt::ControlModifier | Qt::ShiftModifier)) return command;
  // A plain click moves the cursor and drops the marks; plain keys keep them.
  if (event->type() == QEvent::MouseButtonPress) return QItemSelectionModel::Clear;
  return QItemSelectionModel::NoUpdate;
}

void JobGrid::SetColumnVisible(const std::string& field, bool visible) {
  const int c = model_->ColumnOf(field);
  if (c < 0) return;
  // The width is saved before hiding, because a hidden column reports width 0.
  if (!visible && !isColumnHidden(c)) widths_[static_cast<std::size_t>(c)] = columnWidth(c);
  setColumnHidden(c, !visible);
  // The saved width is restored only when Qt shows the column with no width.
  if (visible && columnWidth(c) <= 0) setColumnWidth(c, widths_[static_cast<std::size_t>(c)]);
}

bool JobGrid::ColumnVisible(const std::string& field) const {
  const int c = model_->ColumnOf(field);
  return c >= 0 && !isColumnHidden(c);
}

int JobGrid::ColumnWidth(int column) const {
  if (column < 0 || column >= model_->columnCount()) return 0;
  // A hidden column answers with its remembered width.
  if (!isColumnHidden(column)) return columnWidth(column);
  return widths_[static_cast<std::size_t>(column)];
}

void JobGrid::SetColumnWidthOf(int column, int width) {
  if (column < 0 || column >= model_->columnCount() || width <= 0) return;
  // Clamped up to the fitting width: asking for 30 when the fitting width is 62 stores 62. A
  // hidden column only has its remembered width changed.
  width = std::max(width, FittingWidth(column));
  widths_[static_cast<std::size_t>(column)] = width;
  if (!isColumnHidden(column)) setColumnWidth(column, width);
}

void JobGrid::MarkLastRow() {
  UnmarkAll();
  if (table_.Empty()) return;
  table_.Last();
  FollowTable();
  MarkRow(table_.Position());
}

void JobGrid::FollowAndFocus() {
  FollowTable();
  setFocus();
}

}  // namespace kelvara
