/*
 * Turns the text of cell references and row numbers into 1-based numbers within the sheet limits.
 * Both public functions use ParseNumber for the digits, and outputs are written only when the
 * result is Ok.
 */
#include "CellReference.h"

namespace quillmere::workbook {

namespace {

// Digits to a number, saturating far above any limit so that a long run of
// digits cannot overflow.
ReferenceResult ParseNumber(std::string_view text, std::uint32_t limit, std::uint32_t& value) {
    if (text.empty()) return ReferenceResult::Malformed;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return ReferenceResult::Malformed;
        n = n * 10 + static_cast<unsigned>(c - '0');
        // Scanning goes on after the clamp, so a later character that is not a digit still makes
        // the text Malformed rather than OutOfRange.
        if (n > limit) n = std::uint64_t{limit} + 1;
    }
    if (n == 0) return ReferenceResult::Malformed;
    if (n > limit) return ReferenceResult::OutOfRange;
    value = static_cast<std::uint32_t>(n);
    return ReferenceResult::Ok;
}

}  // namespace

ReferenceResult ParseCellReference(std::string_view text, std::uint32_t& row, std::uint32_t& col) {
    std::size_t i = 0;
    std::uint64_t c = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        if (ch < 'A' || ch > 'Z') break;
        // Base 26 with digits 1 to 26 and no zero: XFD is 24, then 24 * 26 + 6 = 630, then 630 *
        // 26 + 4 = 16384.
        c = c * 26 + static_cast<unsigned>(ch - 'A' + 1);
        if (c > kMaxCol) c = kMaxCol + 1;
        ++i;
    }
    if (i == 0) return ReferenceResult::Malformed;
    std::uint32_t r = 0;
    const ReferenceResult rowResult = ParseNumber(text.substr(i), kMaxRow, r);
    // Malformed wins over a column that is too large: ZZZZ without a row is Malformed, ZZZZ1 is
    // OutOfRange.
    if (rowResult == ReferenceResult::Malformed) return rowResult;
    if (rowResult == ReferenceResult::OutOfRange || c > kMaxCol) return ReferenceResult::OutOfRange;
    row = r;
    col = static_cast<std::uint32_t>(c);
    return ReferenceResult::Ok;
}

ReferenceResult ParseRowNumber(std::string_view text, std::uint32_t& row) {
    return ParseNumber(text, kMaxRow, row);
}

}  // namespace quillmere::workbook
