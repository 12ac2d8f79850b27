#include "CellRange.h"

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kMaxRow = 1048576;
constexpr int kMaxCol = 16384;

// One cell reference such as "AB12"; false when text is not exactly that.
bool ParseCell(std::string_view text, int& row, int& col) {
    std::size_t i = 0;
    col = 0;
    while (i < text.size() && i < 3) {
        const char c = text[i];
        if (c >= 'a' && c <= 'z')
            col = col * 26 + (c - 'a' + 1);
        else if (c >= 'A' && c <= 'Z')
            col = col * 26 + (c - 'A' + 1);
        else
            break;
        ++i;
    }
    if (i == 0 || col > kMaxCol) return false;
    if (i == text.size() || text[i] < '1' || text[i] > '9') return false;
    row = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        row = row * 10 + (text[i] - '0');
        if (row > kMaxRow) return false;
    }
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
