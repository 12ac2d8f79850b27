#include "SheetBuilder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace quillmere::workbook {

namespace {

bool Before(std::uint32_t rowA, std::uint32_t colA, std::uint32_t rowB, std::uint32_t colB) {
    return rowA < rowB || (rowA == rowB && colA < colB);
}
}  // namespace

void SheetBuilder::Add(std::uint32_t row, const StoredCell& cell) {
    if (!cells_.empty() && ordered_ && !Before(rows_.back(), cells_.back().Col, row, cell.Col))
        ordered_ = false;
    cells_.push_back(cell);
    rows_.push_back(row);
}

void SheetBuilder::AddLocalString(std::uint32_t row, StoredCell cell, std::u16string text) {
    cell.Type = StoredType::LocalString;
    cell.Index = static_cast<std::uint32_t>(localStrings_.size());
    localStrings_.push_back(std::move(text));
    Add(row, cell);
}

SheetData SheetBuilder::Finish(const StringTable* sharedStrings) {
    SheetData sheet;
    sheet.SharedStrings = sharedStrings;
    sheet.LocalStrings = std::move(localStrings_);

    if (!ordered_) {
        // Stable, so that of two cells at one position the later one comes last.
        std::vector<std::uint32_t> order(cells_.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return Before(rows_[a], cells_[a].Col, rows_[b], cells_[b].Col);
        });
        std::vector<StoredCell> cells;
        std::vector<std::uint32_t> rows;
        cells.reserve(order.size());
        rows.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::uint32_t i = order[k];
            const bool samePlace = k + 1 < order.size() && rows_[order[k + 1]] == rows_[i] &&
                                   cells_[order[k + 1]].Col == cells_[i].Col;
            if (samePlace) continue;  // the later cell at this place wins
            cells.push_back(cells_[i]);
            rows.push_back(rows_[i]);
        }
        cells_ = std::move(cells);
        rows_ = std::move(rows);
    }

    ordered_ = true;
    if (cells_.empty()) return sheet;  // A1 alone

    std::uint32_t minCol = cells_.front().Col, maxCol = minCol;
    for (const StoredCell& c : cells_) {
        minCol = std::min(minCol, c.Col);
        maxCol = std::max(maxCol, c.Col);
    }
    const std::uint32_t firstRow = rows_.front(), lastRow = rows_.back();
    sheet.FirstRow = static_cast<int>(firstRow);
    sheet.FirstCol = static_cast<int>(minCol);
    sheet.RowCount = static_cast<int>(lastRow - firstRow + 1);
    sheet.ColCount = static_cast<int>(maxCol - minCol + 1);

    sheet.RowStart.assign(static_cast<std::size_t>(sheet.RowCount) + 1, 0);
    for (std::uint32_t row : rows_) ++sheet.RowStart[row - firstRow + 1];
    std::partial_sum(sheet.RowStart.begin(), sheet.RowStart.end(), sheet.RowStart.begin());

    sheet.Cells = std::move(cells_);
    rows_ = {};
    return sheet;
}

}  // namespace quillmere::workbook
