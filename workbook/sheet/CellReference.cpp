#include "CellReference.h"

#include <algorithm>

namespace quillmere::workbook {

namespace {

// Digits to a number, saturating just above the limit so that a long run
// of digits cannot overflow. Runs for every cell: one comparison a digit.
ReferenceResult ParseNumber(const char* p, const char* end, std::uint32_t limit, std::uint32_t& value) {
    if (p == end) return ReferenceResult::Malformed;
    std::uint32_t n = 0;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9) return ReferenceResult::Malformed;
        n = std::min(n * 10 + digit, limit + 1);
    }
    if (n == 0) return ReferenceResult::Malformed;
    if (n > limit) return ReferenceResult::OutOfRange;
    value = n;
    return ReferenceResult::Ok;
}

}  // namespace

ReferenceResult ParseCellReference(std::string_view text, std::uint32_t& row, std::uint32_t& col) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint32_t c = 0;
    for (; p < end; ++p) {
        // Setting bit 5 folds A-Z onto a-z and moves nothing else there.
        const unsigned letter = (static_cast<unsigned char>(*p) | 0x20u) - static_cast<unsigned>('a');
        if (letter > 25) break;
        c = std::min(c * 26 + letter + 1, kMaxCol + 1);
    }
    if (p == text.data()) return ReferenceResult::Malformed;
    std::uint32_t r = 0;
    const ReferenceResult rowResult = ParseNumber(p, end, kMaxRow, r);
    if (rowResult == ReferenceResult::Malformed) return rowResult;
    if (rowResult == ReferenceResult::OutOfRange || c > kMaxCol) return ReferenceResult::OutOfRange;
    row = r;
    col = c;
    return ReferenceResult::Ok;
}

ReferenceResult ParseRowNumber(std::string_view text, std::uint32_t& row) {
    return ParseNumber(text.data(), text.data() + text.size(), kMaxRow, row);
}

std::string ColumnLetters(std::uint32_t col) {
    std::string letters;
    for (std::uint32_t c = col; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

std::string FormatCellReference(std::uint32_t row, std::uint32_t col) {
    return ColumnLetters(col) + std::to_string(row);
}

}  // namespace quillmere::workbook
