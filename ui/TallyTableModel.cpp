/*
 * Serves table rows from 1 on as cells and row 0 as header texts, read from the live table at each
 * request. The counts are stored instead, and change only in Refresh between the begin and end
 * calls that views rely on. After the table changes, Refresh must run before the views read again.
 */
#include "TallyTableModel.h"

#include "ToQString.h"

namespace quillmere::ui {

TallyTableModel::TallyTableModel(const TallyTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), rows_(table.RowCount() - 1), cols_(table.ColCount()) {}

// A valid parent is a cell, and cells of a flat table have no children.
int TallyTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TallyTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant TallyTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return ToQString(table_.Cell(index.row() + 1, index.column()));
}

QVariant TallyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= cols_)
        return {};
    return ToQString(table_.Cell(0, section));
}

Qt::ItemFlags TallyTableModel::flags(const QModelIndex& index) const {
    // Enabled only: not selectable, not editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void TallyTableModel::Refresh() {
    const int rows = table_.RowCount() - 1;
    const int cols = table_.ColCount();
    if (rows > rows_) {
        // Growing from 3 rows to 5 inserts rows 3 to 4; the difference is reported at the end
        // wherever the table changed.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        cols_ = cols;
        endInsertColumns();
    } else if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        cols_ = cols;
        endRemoveColumns();
    }
    // Covers texts that moved between the remaining rows; without a data row there is no index to
    // name.
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole});
    emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

}  // namespace quillmere::ui
