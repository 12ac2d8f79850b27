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

bool SheetBuilder::Add(std::uint32_t row, const StoredCell& cell) {
    const bool newRun = runs_.empty() || runs_.back().Row != row;
    if (!budget_.MakeRoom(cells_, 1) || (newRun && !budget_.MakeRoom(runs_, 1))) return false;
    if (!cells_.empty() && ordered_ && !Before(runs_.back().Row, cells_.back().Col, row, cell.Col))
        ordered_ = false;
    if (newRun) runs_.push_back({row, static_cast<std::uint32_t>(cells_.size())});
    cells_.push_back(cell);
    return true;
}

bool SheetBuilder::AddLocalString(std::uint32_t row, StoredCell cell, std::u16string_view text) {
    if (!localStrings_.MakeRoom(text.size(), budget_)) return false;
    cell.Type = StoredType::LocalString;
    cell.Index = static_cast<std::uint32_t>(localStrings_.size());
    if (!Add(row, cell)) return false;
    localStrings_.Add(text);
    return true;
}

void SheetBuilder::Reserve(std::size_t cells) {
    const std::size_t affordable = budget_.Left() / 2 / sizeof(StoredCell);
    budget_.MakeRoom(cells_, std::min(cells, affordable));
}

// Sorts the cells by row, then column, stably, so that of two cells at one
// place the later one comes last, and keeps that one; rows receives each
// cell's row.
bool SheetBuilder::SortCells(std::vector<std::uint32_t>& rows) {
    const std::size_t n = cells_.size();
    // Rows and order of each cell, then the cells in their new order.
    const std::size_t room = n * (2 * sizeof(std::uint32_t) + sizeof(StoredCell));
    if (!budget_.Take(room)) return false;
    rows.resize(n);
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].First : n;
        std::fill(rows.begin() + runs_[r].First, rows.begin() + end, runs_[r].Row);
    }
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return Before(rows[a], cells_[a].Col, rows[b], cells_[b].Col);
    });
    CellArray cells;
    std::vector<std::uint32_t> sortedRows;
    cells.reserve(n);
    sortedRows.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = order[k];
        const bool samePlace =
            k + 1 < n && rows[order[k + 1]] == rows[i] && cells_[order[k + 1]].Col == cells_[i].Col;
        if (samePlace) continue;  // the later cell at this place wins
        cells.push_back(cells_[i]);
        sortedRows.push_back(rows[i]);
    }
    cells_ = std::move(cells);
    rows = std::move(sortedRows);
    return true;
}

bool SheetBuilder::Finish(const StringTable* sharedStrings, SheetData& sheet) {
    sheet = SheetData{};
    sheet.SharedStrings = sharedStrings;

    std::vector<std::uint32_t> rows;  // each cell's row, when they were out of order
    if (!ordered_ && !SortCells(rows)) return false;
    const auto rowOfRun = [&](std::size_t r) { return runs_[r].Row; };

    if (!cells_.empty()) {
        std::uint32_t minCol = cells_.front().Col, maxCol = minCol;
        for (const StoredCell& c : cells_) {
            minCol = std::min<std::uint32_t>(minCol, c.Col);
            maxCol = std::max<std::uint32_t>(maxCol, c.Col);
        }
        const std::uint32_t firstRow = ordered_ ? rowOfRun(0) : rows.front();
        const std::uint32_t lastRow = ordered_ ? rowOfRun(runs_.size() - 1) : rows.back();
        sheet.FirstRow = static_cast<int>(firstRow);
        sheet.FirstCol = static_cast<int>(minCol);
        sheet.RowCount = static_cast<int>(lastRow - firstRow + 1);
        sheet.ColCount = static_cast<int>(maxCol - minCol + 1);

        sheet.RowStart.assign(static_cast<std::size_t>(sheet.RowCount) + 1, 0);
        if (ordered_) {
            for (std::size_t r = 0; r < runs_.size(); ++r) {
                const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].First : cells_.size();
                sheet.RowStart[runs_[r].Row - firstRow + 1] =
                    static_cast<std::uint32_t>(end - runs_[r].First);
            }
        } else {
            for (std::uint32_t row : rows) ++sheet.RowStart[row - firstRow + 1];
        }
        std::partial_sum(sheet.RowStart.begin(), sheet.RowStart.end(), sheet.RowStart.begin());
    }

    // The sheet keeps its cells while it is tallied: no room to spare, when
    // the budget allows the copy that giving it back takes. A little spare
    // room stays, and room that costs nothing unwritten stays too: the copy
    // would hold the cells twice for a moment.
    const std::size_t spare = cells_.capacity() - cells_.size();
    if (spare > cells_.size() / 8 && !platform::UnwrittenRoomIsFree(cells_.capacity() * sizeof(StoredCell)) &&
        budget_.Take(cells_.size() * sizeof(StoredCell)))
        cells_.shrink_to_fit();
    sheet.Cells = std::move(cells_);
    localStrings_.ShrinkToFit();
    sheet.LocalStrings = std::move(localStrings_);
    cells_ = {};
    runs_ = {};
    localStrings_ = StringTable();
    ordered_ = true;
    return true;
}

}  // namespace quillmere::workbook
