/*
 * Finds cells in a sheet's row-indexed array, resolves their texts and compares two sheets. Find
 * relies on RowStart and on the column order within each row; SameCells relies on StringOf, so
 * that texts are compared rather than indexes.
 */
#include "SheetData.h"

#include <algorithm>
#include <cstring>

namespace quillmere::workbook {

const StoredCell* SheetData::Find(int row, int col) const {
    const int i = row - FirstRow;
    if (i < 0 || i >= RowCount || col < FirstCol) return nullptr;
    // RowStart has one entry more than there are rows, so i + 1 is valid for the last row; a row
    // without cells gives an empty range.
    const auto begin = Cells.begin() + RowStart[i];
    const auto end = Cells.begin() + RowStart[i + 1];
    const auto it = std::lower_bound(begin, end, static_cast<std::uint32_t>(col),
                                     [](const StoredCell& c, std::uint32_t k) { return c.Col < k; });
    return it != end && it->Col == static_cast<std::uint32_t>(col) ? &*it : nullptr;
}

std::u16string_view SheetData::StringOf(const StoredCell& cell) const {
    // An index beyond its table yields an empty text.
    if (cell.Type == StoredType::LocalString && cell.Index < LocalStrings.size())
        return LocalStrings[cell.Index];
    if (cell.Type == StoredType::SharedString && SharedStrings && cell.Index < SharedStrings->size())
        return (*SharedStrings)[cell.Index];
    return {};
}

bool SheetData::SameCells(const SheetData& other) const {
    if (FirstRow != other.FirstRow || FirstCol != other.FirstCol || RowCount != other.RowCount ||
        ColCount != other.ColCount || RowStart != other.RowStart || Cells.size() != other.Cells.size())
        return false;
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        const StoredCell &x = Cells[i], &y = other.Cells[i];
        if (x.Col != y.Col || x.Type != y.Type || x.Format != y.Format) return false;
        // Comparing bytes tells 0.0 from -0.0 and lets a NaN equal itself.
        const bool same = x.Type == StoredType::Number
                              ? std::memcmp(x.NumberBytes, y.NumberBytes, sizeof x.NumberBytes) == 0
                              : x.Flag == y.Flag && StringOf(x) == other.StringOf(y);
        if (!same) return false;
    }
    return true;
}

}  // namespace quillmere::workbook
