/*
 * Exposes the rows held in rows_ as a flat table: column 0 is the caption and, when check boxes
 * are on, its tick, later columns are sub-items, and headers come from captions_. Every change
 * goes through Qt's begin/end or dataChanged notifications, so attached views stay in step.
 */
#include "controls/ListRowsModel.h"

void TListRowsModel::AddColumn(const QString& caption) {
  // The new column's index is the current count, given as both the first and the last inserted
  // column.
  beginInsertColumns(QModelIndex(), ColumnCount(), ColumnCount());
  captions_.push_back(caption);
  endInsertColumns();
}

void TListRowsModel::ReplaceRows(std::vector<TListRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void TListRowsModel::RemoveRow(int row) {
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

void TListRowsModel::RowChanged(int row) {
  emit dataChanged(index(row, 0), index(row, ColumnCount() - 1));
}

int TListRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TListRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount();
}

QVariant TListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const TListRow& row = rows_[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    if (index.column() == 0) return row.caption;
    const int sub_item = index.column() - 1;
    // Column k shows sub-item k-1, and a row with fewer sub-items shows an empty string: column 3
    // of a row with two sub-items reads index 2, past the end.
    return sub_item < row.sub_items.size() ? row.sub_items[sub_item] : QString();
  }
  if (role == Qt::CheckStateRole && checkboxes_ && index.column() == 0)
    return row.checked ? Qt::Checked : Qt::Unchecked;
  // The check box column has no text of its own; a screen reader reads
  // what the box says.
  if (role == Qt::AccessibleTextRole && checkboxes_ && index.column() == 0)
    return row.checked ? QStringLiteral("Done") : QStringLiteral("Not done");
  return {};
}

bool TListRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !checkboxes_ || index.column() != 0 || !index.isValid()) return false;
  TListRow& row = rows_[static_cast<size_t>(index.row())];
  const bool checked = value.toInt() == Qt::Checked;
  // A value equal to the current one succeeds without notifying, so setting the same tick twice
  // emits CheckToggled once.
  if (row.checked == checked) return true;
  row.checked = checked;
  RowChanged(index.row());
  emit CheckToggled(index.row());
  return true;
}

Qt::ItemFlags TListRowsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  // Only the caption column is checkable, and no cell is editable.
  if (checkboxes_ && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant TListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount())
    return {};
  return captions_[static_cast<size_t>(section)];
}
