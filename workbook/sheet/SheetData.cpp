#include "SheetData.h"

#include <algorithm>

namespace quillmere::workbook {

const StoredCell* SheetData::Find(int row, int col) const {
    const int i = row - FirstRow;
    if (i < 0 || i >= RowCount || col < FirstCol) return nullptr;
    const auto begin = Cells.begin() + RowStart[i];
    const auto end = Cells.begin() + RowStart[i + 1];
    const auto it = std::lower_bound(begin, end, static_cast<std::uint32_t>(col),
                                     [](const StoredCell& c, std::uint32_t k) { return c.Col < k; });
    return it != end && it->Col == static_cast<std::uint32_t>(col) ? &*it : nullptr;
}

std::u16string_view SheetData::StringOf(const StoredCell& cell) const {
    if (cell.Type == StoredType::LocalString && cell.Index < LocalStrings.size())
        return LocalStrings[cell.Index];
    if (cell.Type == StoredType::SharedString && SharedStrings && cell.Index < SharedStrings->size())
        return (*SharedStrings)[cell.Index];
    return {};
}

}  // namespace quillmere::workbook
