#pragma once

#include <optional>
#include <string_view>

namespace quillmere {

// A rectangle of sheet cells, rows and columns from 1, both corners included.
struct CellRange {
    int FirstRow = 1;
    int FirstCol = 1;
    int LastRow = 1;
    int LastCol = 1;
};

// Parses "A1:F9" or a single cell "B2"; column letters in either case, the
// corners in any order. nullopt for anything else, and for cells beyond the
// sheet's last, XFD1048576.
std::optional<CellRange> ParseCellRange(std::string_view text);

}  // namespace quillmere
