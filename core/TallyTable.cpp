/*
 * Keeps text cells in rows that grow only when written to, apart from the row and column counts
 * that callers see. Single-cell writes go through SetCells and EnsureRow, and reads through Cells,
 * which answers a shared empty text for whatever is not stored. The whole-row operations work on
 * the store directly and leave the counts alone.
 */
#include "TallyTable.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace quillmere {

namespace {
const Text kEmptyText;
const TextList kEmptyRow;
}  // namespace

TallyTable::TallyTable() = default;

void TallyTable::SetRowCount(int count) { rowCount_ = std::max(count, 1); }

void TallyTable::SetColCount(int count) { colCount_ = std::max(count, 1); }

const Text& TallyTable::Cells(int col, int row) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= store_.size()) return kEmptyText;
    const TextList& cells = store_[row];
    return static_cast<size_t>(col) < cells.size() ? cells[col] : kEmptyText;
}

void TallyTable::SetCells(int col, int row, Text text) {
    if (row < 0 || col < 0) return;
    // The row comes into being even when the text turns out empty; only the cells inside it are
    // spared.
    TextList& cells = EnsureRow(row);
    if (static_cast<size_t>(col) >= cells.size()) {
        if (text.empty()) return;  // an unwritten cell already reads empty
        // Cells skipped over become empty texts: writing column 4 of a row holding 2 cells makes
        // it 5 long, with 2 and 3 empty.
        cells.resize(col + 1);
    }
    cells[col] = std::move(text);
}

TextList TallyTable::Rows(int row) const {
    TextList list(colCount_);
    for (int k = 0; k < colCount_; ++k) list[k] = Cells(k, row);
    return list;
}

void TallyTable::Clear(int row) {
    if (row >= 0 && static_cast<size_t>(row) < store_.size()) store_[row].clear();
}

void TallyTable::Assign(int row, const TextList& list) {
    const int n = std::min(static_cast<int>(list.size()), colCount_);
    for (int k = 0; k < n; ++k) SetCells(k, row, list[k]);
}

void TallyTable::Assign(int row, const TallyTable& source, int sourceRow) {
    const int n = std::min(source.ColCount(), colCount_);
    // SetCells takes its text by value, so the copy exists before EnsureRow can move the store;
    // source may therefore be this same table.
    for (int k = 0; k < n; ++k) SetCells(k, row, source.Cells(k, sourceRow));
}

const TextList& TallyTable::StoredRow(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= store_.size()) return kEmptyRow;
    return store_[row];
}

void TallyTable::ClearStore() { store_.clear(); }

void TallyTable::PermuteRows(int first, const std::vector<int>& order) {
    if (order.empty() || first < 0) return;
    const size_t end = static_cast<size_t>(first) + order.size();
    // Rows never written have no stored row yet, so the range is filled up with empty ones before
    // anything is moved.
    if (store_.size() < end) store_.resize(end);
    // Goes through a second list because a target position may still hold a row needed later. With
    // first 1 and order {2, 0, 1}, rows 1, 2, 3 receive the old rows 3, 1, 2.
    std::vector<TextList> moved(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        assert(order[i] >= 0 && static_cast<size_t>(order[i]) < order.size());
        moved[i] = std::move(store_[first + order[i]]);
    }
    std::move(moved.begin(), moved.end(), store_.begin() + first);
}

void TallyTable::RemoveStoredRows(const std::vector<bool>& remove) {
    size_t kept = 0;
    for (size_t row = 0; row < store_.size(); ++row) {
        if (row < remove.size() && remove[row]) continue;
        // Until the first removal kept equals row, and moving a row onto itself could lose its
        // texts.
        if (kept != row) store_[kept] = std::move(store_[row]);
        ++kept;
    }
    store_.resize(kept);
}

TextList& TallyTable::EnsureRow(int row) {
    if (static_cast<size_t>(row) >= store_.size()) store_.resize(row + 1);
    return store_[row];
}

}  // namespace quillmere
