#pragma once

#include <QAbstractTableModel>

#include "core/table/TallyTable.h"

namespace quillmere::ui {

// A read-only view of a tally table for a table view. The table's heading
// row (row 0) is the horizontal header; model row r is table row r + 1, so
// the heading stays in place above the data at every row count, a table of
// the heading row alone included. The model does not own the table.
//
// The table changes behind the model's back (the core works on it directly);
// Refresh tells the views afterwards, as inserted or removed rows and columns
// plus changed data, so that the views keep their scroll positions and
// column widths.
class TallyTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TallyTableModel(const TallyTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Refresh();

    const TallyTable& Table() const { return table_; }

private:
    const TallyTable& table_;
    int rows_;  // the counts the views were last told of
    int cols_;
};

}  // namespace quillmere::ui
