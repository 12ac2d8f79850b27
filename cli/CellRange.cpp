#include "CellRange.h"

#include <algorithm>
#include <cstdint>

#include "workbook/sheet/CellReference.h"

namespace quillmere {

namespace {

// One cell reference such as "AB12"; false when text is not exactly that.
// Stricter than a file's r attribute: a row with a leading zero ("A01") is
// refused, since the user typed it and may have meant another cell.
bool ParseCell(std::string_view text, int& row, int& col) {
    const std::size_t firstDigit = text.find_first_of("0123456789");
    if (firstDigit != std::string_view::npos && text[firstDigit] == '0') return false;
    std::uint32_t r = 0, c = 0;
    if (workbook::ParseCellReference(text, r, c) != workbook::ReferenceResult::Ok) return false;
    row = static_cast<int>(r);
    col = static_cast<int>(c);
    return true;
}

}  // namespace

std::optional<CellRange> ParseCellRange(std::string_view text) {
    const std::size_t colon = text.find(':');
    int row1, col1, row2, col2;
    if (!ParseCell(text.substr(0, colon), row1, col1)) return std::nullopt;
    if (colon == std::string_view::npos) {
        row2 = row1;
        col2 = col1;
    } else if (!ParseCell(text.substr(colon + 1), row2, col2)) {
        return std::nullopt;
    }
    return CellRange{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

}  // namespace quillmere
