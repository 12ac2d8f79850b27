#pragma once

#include <cstdint>
#include <string_view>

namespace quillmere::workbook {

// The largest sheet of the format (ECMA-376 Part 1, 18.3.1.4): XFD1048576.
constexpr std::uint32_t kMaxRow = 1048576;
constexpr std::uint32_t kMaxCol = 16384;

enum class ReferenceResult { Ok, Malformed, OutOfRange };

// Parses an A1-style cell reference ("B7", "$B$7" is not a cell's r and is
// malformed) into row and column, both from 1. OutOfRange beyond XFD1048576;
// Malformed for row 0 and anything that is not letters then digits.
ReferenceResult ParseCellReference(std::string_view text, std::uint32_t& row, std::uint32_t& col);

// Parses a row number attribute (1-based). Same results as above.
ReferenceResult ParseRowNumber(std::string_view text, std::uint32_t& row);

}  // namespace quillmere::workbook
