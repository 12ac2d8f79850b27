#pragma once

#include <cstdint>
#include <vector>

#include "SheetData.h"

namespace quillmere::workbook {

// Collects the cells of one sheet in any order and makes SheetData of them.
// Cells usually arrive in row-major order; when they do not, Finish sorts them.
// A later cell at the same position replaces an earlier one.
class SheetBuilder {
public:
    // row and col from 1; callers check them against the format's limits.
    void Add(std::uint32_t row, const StoredCell& cell);
    // Adds a text cell, keeping the text in the sheet's own strings.
    void AddLocalString(std::uint32_t row, StoredCell cell, std::u16string text);

    std::size_t CellCount() const { return cells_.size(); }

    // Makes room for about `cells` cells at once, so that a large sheet does
    // not grow its buffers step by step. Only a hint: callers bound it by
    // what the file can hold.
    void Reserve(std::size_t cells) {
        cells_.reserve(cells);
        rows_.reserve(cells);
    }

    // Moves everything into a SheetData; the builder is empty afterwards.
    SheetData Finish(const StringTable* sharedStrings);

private:
    std::vector<StoredCell> cells_;
    std::vector<std::uint32_t> rows_;
    std::vector<std::u16string> localStrings_;
    bool ordered_ = true;
};

}  // namespace quillmere::workbook
