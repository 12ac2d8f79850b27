#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "MemoryBudget.h"
#include "SheetData.h"

namespace quillmere::workbook {

// Collects the cells of one sheet in any order and makes SheetData of them.
// Cells usually arrive in row-major order; when they do not, Finish sorts them.
// A later cell at the same position replaces an earlier one. Every buffer
// takes its room from the budget, which must outlive the builder; a call
// the budget refuses answers false and leaves the builder as it was.
class SheetBuilder {
public:
    explicit SheetBuilder(MemoryBudget& budget) : budget_(budget) {}
    // With a budget of its own, of the default limit.
    SheetBuilder() : budget_(ownBudget_) {}
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    // row and col from 1; callers check them against the format's limits.
    bool Add(std::uint32_t row, const StoredCell& cell);
    // Adds a text cell, keeping the text in the sheet's own strings.
    bool AddLocalString(std::uint32_t row, StoredCell cell, std::u16string_view text);

    std::size_t CellCount() const { return cells_.size(); }

    // Makes room for about `cells` cells at once, so that a large sheet does
    // not grow its buffers step by step. Only a hint: callers bound it by
    // what the file can hold, and the budget bounds it too.
    void Reserve(std::size_t cells);

    // Moves everything into sheet; the builder is empty afterwards. False
    // when the budget refuses the room that sorting cells out of order
    // takes.
    bool Finish(const StringTable* sharedStrings, SheetData& sheet);

private:
    // Cells [First, next run's First) stand in Row. A run begins whenever a
    // cell's row differs from the one before: one run per row for cells in
    // order, no row number per cell.
    struct RowRun {
        std::uint32_t Row;
        std::uint32_t First;
    };

    bool SortCells(std::vector<std::uint32_t>& rows);

    MemoryBudget ownBudget_;
    MemoryBudget& budget_;
    CellArray cells_;
    platform::LargeVector<RowRun> runs_;
    StringTable localStrings_;
    bool ordered_ = true;
};

}  // namespace quillmere::workbook
