/*
 * Adapts a Table to Qt's model/view. The constructor registers the model as an observer of the
 * table, and the destructor removes it. The table's notices (reset, row inserted, removed or
 * changed, current row moved) become Qt's begin/end calls and change signals, with rows_ holding
 * the count the views have been told. Cells are read through GetAt and ValueText for each role.
 * Edits go through setData, which first makes the edited row current, then hands the text to the
 * table's SetTyped and keeps whether it was accepted for LastEditTaken.
 */
#include "ui/data/table_model.h"

#include "core/number_text.h"

namespace kelvara {
namespace {

// Texts of the rotation rules: "Do Not Rotate", "Rotate", "Joint Rotation".

bool IsNumeric(FieldType t) {
  // Numeric fields are right-aligned, and empty or unparsable text in them is handled before it
  // reaches the table.
  return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Money || t == FieldType::Boolean;
}

}  // namespace

TableModel::TableModel(Table& table, std::vector<GridColumn> columns, const MessageTable& messages, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)), messages_(messages) {
  // The observer is added before rows_ is read, so no notice can slip in between and leave the
  // count stale.
  table_.AddObserver(this);
  lastCurrent_ = table_.Position();
  rows_ = table_.Count();
}

TableModel::~TableModel() { table_.RemoveObserver(this); }

// Linear search over the shown columns; the first column showing the field wins.
int TableModel::ColumnOf(const std::string& field) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].field == field) return static_cast<int>(i);
  return -1;
}

int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString TableModel::Text(int row, const GridColumn& c) const {
  const Value& v = table_.GetAt(row, c.field);
  return QString::fromStdString(Table::ValueText(v));
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  // Rows at or past the table's count give nothing, because rows_ can still be ahead of the table
  // until the removal notice arrives.
  if (!index.isValid() || index.row() >= table_.Count()) return {};
  const GridColumn& c = column(index.column());
  switch (role) {
    case Qt::DisplayRole:
      switch (c.kind) {
        case ColumnKind::Trim:
        case ColumnKind::Band:
        // These columns draw their content themselves or, for Check, through CheckStateRole, so
        // they have no display text.
        case ColumnKind::Check: return {};
        case ColumnKind::Rotation: {
          const Value& v = table_.GetAt(index.row(), c.field);
          // An empty rotation shows a blank cell, and a rule 0 to 2 shows its translated text; any
          // other value, or a non-integer, falls back to the raw text.
          if (std::holds_alternative<std::monostate>(v)) return {};
          const auto rule = std::get_if<std::int64_t>(&v);
          if (rule && *rule >= 0 && *rule <= 2) return QString::fromStdString(messages_.Msg(kRotationRules[static_cast<int>(*rule)]));
          return Text(index.row(), c);
        }
        default: return Text(index.row(), c);
      }
    case Qt::EditRole: return Text(index.row(), c);
    case Qt::CheckStateRole:
      if (c.kind != ColumnKind::Check) return {};
      // Only a nonzero integer counts as ticked; null or any other type shows unchecked.
      return std::get_if<std::int64_t>(&table_.GetAt(index.row(), c.field)) &&
                     std::get<std::int64_t>(table_.GetAt(index.row(), c.field)) != 0
                 ? Qt::Checked
                 : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      const int fi = table_.FieldIndex(c.field);
      // Right alignment applies only to numeric fields shown as Plain; numeric fields shown as
      // Material, Rotation and so on stay left-aligned.
      if (fi >= 0 && IsNumeric(table_.Field(fi).type) && c.kind == ColumnKind::Plain)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default: return {};
  }
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= table_.Count()) return false;
  const GridColumn& c = column(index.column());
  if (c.readOnly) return false;
  // Set and SetTyped act on the current row, so the edited row is made current first.
  if (table_.Position() != index.row()) table_.MoveTo(index.row());
  if (role == Qt::CheckStateRole && c.kind == ColumnKind::Check) {
    const bool on = value.toInt() == Qt::Checked;
    // The tick is stored as integer 1 or 0.
    table_.Set(c.field, static_cast<std::int64_t>(on ? 1 : 0));
    return true;
  }
  if (role != Qt::EditRole) return false;
  const std::string text = value.toString().toStdString();
  const int fi = table_.FieldIndex(c.field);
  if (fi < 0) return false;
  if (IsNumeric(table_.Field(fi).type)) {
    // Blank text in a numeric field stores null rather than zero.
    if (Trim(text).empty()) return Took(table_.SetTyped(c.field, std::monostate{}));
    if (!ParseNumber(text)) return Took(false);  // the cell keeps its value
  }
  // Old and new text alike: editing a cell is an edit of the row even when nothing changed. The
  // table's rules may refuse the value (a size or quantity no job can build); the cell keeps its own.
  return Took(table_.SetTyped(c.field, text));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const GridColumn& c = column(index.column());
  // Read-only columns stay selectable but neither editable nor checkable; check columns toggle
  // rather than open an editor.
  if (c.readOnly) return f;
  if (c.kind == ColumnKind::Check) return f | Qt::ItemIsUserCheckable;
  return f | Qt::ItemIsEditable;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
    const GridColumn& c = column(section);
    // Message titles are trimmed because the message text may carry padding.
    if (c.titleMsg) return QString::fromStdString(Trim(messages_.Msg(*c.titleMsg)));
    return QString::fromStdString(c.title);
  }
  if (role == Qt::DisplayRole) {
    // The row indicator of a record grid: the current row, and whether it is being typed.
    if (section != table_.Position()) return QString();
    // Only the current row shows a marker: a glyph while the table is browsing, and "*" while the
    // row is being typed.
    return table_.state() == TableState::Browse ? QString(QChar(0x25B8)) : QString("*");
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  return {};
}

void TableModel::Retranslate() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

// The table tells after the fact; the views reread the rows at once.
void TableModel::TableReset() {
  // rows_ is updated between begin and end, so views see the new count only once the reset has
  // begun.
  beginResetModel();
  rows_ = table_.Count();
  endResetModel();
  // The current row is taken again after a reset and announced, so the views can move their
  // selection.
  lastCurrent_ = table_.Position();
  emit tableCurrentChanged(lastCurrent_);
}

void TableModel::RowInserted(int pos) {
  // A position outside the known rows cannot be expressed as a single insert, so the whole model
  // is reset instead.
  if (pos < 0 || pos > rows_) return TableReset();
  beginInsertRows({}, pos, pos);
  ++rows_;
  endInsertRows();
}

void TableModel::RowRemoved(int pos) {
  if (pos < 0 || pos >= rows_) return TableReset();
  beginRemoveRows({}, pos, pos);
  --rows_;
  endRemoveRows();
}

void TableModel::RowChanged(int pos) {
  if (pos < 0 || pos >= rowCount()) return;
  emit dataChanged(index(pos, 0), index(pos, columnCount() - 1));
  emit headerDataChanged(Qt::Vertical, pos, pos);
}

// Both the old and the new current row's headers are repainted so the marker moves; out-of-range
// positions, such as -1 on an empty table, are skipped.
void TableModel::CurrentChanged(int pos) {
  const int before = lastCurrent_;
  lastCurrent_ = pos;
  if (before >= 0 && before < rowCount()) emit headerDataChanged(Qt::Vertical, before, before);
  if (pos >= 0 && pos < rowCount()) emit headerDataChanged(Qt::Vertical, pos, pos);
  emit tableCurrentChanged(pos);
}

}  // namespace kelvara
