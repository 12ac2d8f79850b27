#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "StringTable.h"
#include "platform/LargePages.h"
#include "workbook/ReaderLimits.h"

namespace quillmere::workbook {

// What a cell's number format makes of a number when it is read as "Value".
enum class FormatKind : std::uint8_t { Other, Date, Currency };

enum class StoredType : std::uint8_t {
    Blank,         // a cell element with only a style: counts for the used range
    Number,        // Number
    SharedString,  // Index into the workbook's shared strings
    LocalString,   // Index into SheetData::LocalStrings
    Boolean,       // Flag: 0 or 1
    Error,         // Flag: the error code, as ErrorValue.h keeps it
};

// The largest column a StoredCell holds: every format's last column is
// below it (XFD is 16384, BIFF8's IV 256).
inline constexpr std::uint32_t kMaxStoredCol = 0xFFFF;

// One cell as a reader stores it: 12 bytes, no heap of its own. A sheet of a
// few million cells is mostly this array, so nothing in it is aligned to 8:
// the number is kept as bytes (Number, SetNumber) and the flag of a Boolean
// or error value shares their place.
struct StoredCell {
    std::uint16_t Col = 0;  // sheet column, from 1, up to kMaxStoredCol
    StoredType Type = StoredType::Blank;
    FormatKind Format = FormatKind::Other;
    union {
        std::uint32_t Index;                        // SharedString, LocalString
        std::uint8_t Flag;                          // Boolean, Error
        unsigned char NumberBytes[sizeof(double)];  // Number, through the two calls below
    };
    StoredCell() { SetNumber(0); }

    double Number() const {
        double value;
        std::memcpy(&value, NumberBytes, sizeof value);
        return value;
    }
    void SetNumber(double value) { std::memcpy(NumberBytes, &value, sizeof value); }
};
static_assert(sizeof(StoredCell) == 12);
static_assert(kMaxCellsPerSheet * sizeof(StoredCell) > kReaderMemoryBudget,
              "the memory budget refuses a flood of cells before their count does");

// A sheet's cells, on large pages once they are many.
using CellArray = std::vector<StoredCell, platform::LargePageAllocator<StoredCell>>;

// A worksheet read into memory: its used range and its cells.
// Rows and columns are sheet coordinates counted from 1.
struct SheetData {
    // The used range: the bounding rectangle of every cell the sheet holds,
    // A1 alone (1 x 1) for a sheet with none.
    int FirstRow = 1;
    int FirstCol = 1;
    int RowCount = 1;
    int ColCount = 1;

    // Cells of used-range row i (0-based) are Cells[RowStart[i] .. RowStart[i+1]),
    // in ascending column order, at most one per column.
    std::vector<std::uint32_t> RowStart{0, 0};
    CellArray Cells;

    // Texts of LocalString cells (inline strings, formula results, BIFF LABEL).
    StringTable LocalStrings;
    // The workbook's shared strings, owned by the reader that made this sheet.
    const StringTable* SharedStrings = nullptr;

    // The cell at sheet position (row, col), or nullptr when the sheet holds none.
    const StoredCell* Find(int row, int col) const;
    // The text of a SharedString or LocalString cell, empty for others.
    std::u16string_view StringOf(const StoredCell& cell) const;
    // Whether other has the same used range and the same cells: each of the
    // same type and format, a number the same bit for bit, a text the same
    // text. For comparing two readings of one sheet.
    bool SameCells(const SheetData& other) const;
};

}  // namespace quillmere::workbook
