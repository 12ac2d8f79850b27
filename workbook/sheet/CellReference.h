#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere::workbook {

// The largest sheet a workbook holds, XFD1048576 (ECMA-376 Part 1, 18.3.1.4;
// an .xls sheet is smaller). Rows and columns count from 1.
inline constexpr std::uint32_t kMaxRow = 1048576;
inline constexpr std::uint32_t kMaxCol = 16384;

// True when (row, col) is a cell of the largest sheet.
constexpr bool IsSheetCell(long long row, long long col) {
    return row >= 1 && col >= 1 && row <= kMaxRow && col <= kMaxCol;
}

enum class ReferenceResult { Ok, Malformed, OutOfRange };

// Parses an A1-style cell reference ("B7", "b7"; "$B$7" is not a cell's r
// and is malformed) into row and column. OutOfRange beyond XFD1048576;
// Malformed for row 0 and anything that is not letters then digits. row and
// col are set only for Ok.
ReferenceResult ParseCellReference(std::string_view text, std::uint32_t& row, std::uint32_t& col);

// Parses a row number. Same results as above.
ReferenceResult ParseRowNumber(std::string_view text, std::uint32_t& row);

// The letters of a column: "A" for 1, "AA" for 27, "XFD" for kMaxCol; empty
// for 0.
std::string ColumnLetters(std::uint32_t col);

// The A1 reference of a cell: "B7" for row 7, column 2.
std::string FormatCellReference(std::uint32_t row, std::uint32_t col);

}  // namespace quillmere::workbook
