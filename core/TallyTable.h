#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillmere {

using Text = std::u16string;
using TextList = std::vector<Text>;

// A rectangle of text cells addressed as (column, row), both from 0, with
// row 0 as the one fixed heading row.
//
// The cell store does not depend on the counts: shrinking RowCount or
// ColCount hides cells but keeps their texts, and growing the counts shows
// them again. Every stored row belongs to one table row; the whole-row
// operations at the end move a row's texts together, hidden ones included.
class TallyTable {
public:
    TallyTable();

    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    static constexpr int FixedRows() { return 1; }

    // Values below 1 are taken as 1. No cell text changes.
    void SetRowCount(int count);
    void SetColCount(int count);

    // The stored text, empty for a cell never written, also outside the counts.
    const Text& Cells(int col, int row) const;
    void SetCells(int col, int row, Text text);

    // The row as exactly ColCount texts.
    TextList Rows(int row) const;

    // Empties every stored cell of the row, also those right of ColCount.
    void Clear(int row);

    // Cell k gets list[k] for k < min(list.size(), ColCount); cells beyond the
    // list keep their texts, items beyond ColCount are dropped.
    void Assign(int row, const TextList& list);
    // The same as Assign(row, source.Rows(sourceRow)), without the copy of the list.
    void Assign(int row, const TallyTable& source, int sourceRow);

    // Whole stored rows, hidden texts included.
    const TextList& StoredRow(int row) const;
    // Empties the whole store; the counts stay.
    void ClearStore();
    // Reorders rows first .. first + order.size() - 1 so that position i
    // receives the stored row that was at first + order[i]. order must be a
    // permutation of 0 .. order.size() - 1.
    void PermuteRows(int first, const std::vector<int>& order);
    // Removes the stored rows whose flag is set (flags indexed by row) and
    // closes the gaps; rows after them move up in their order. The counts stay.
    void RemoveStoredRows(const std::vector<bool>& remove);

private:
    TextList& EnsureRow(int row);

    int rowCount_ = 1;
    int colCount_ = 1;
    std::vector<TextList> store_;  // store_[row][col]; rows and columns grow on demand
};

}  // namespace quillmere
