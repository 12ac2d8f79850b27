/*
 * Finds the first reason a table would not fit one worksheet: the row and column counts come
 * first, then the text lengths, cell by cell.
 */
#include "XlsxLimits.h"

#include <algorithm>

#include "core/messages/Messages.h"
#include "unicode/Utf8.h"
#include "workbook/sheet/CellReference.h"

namespace quillmere {

std::optional<Text> XlsxLimitMessage(const TallyTable& table, Language language) {
    if (table.RowCount() > kMaxXlsxRows || table.ColCount() > kMaxXlsxCols)
        return SheetTooSmallText(table.RowCount(), table.ColCount(), kMaxXlsxRows, kMaxXlsxCols, language);
    const auto cols = static_cast<std::uint32_t>(table.ColCount());
    // The two counts can differ; only rows that are both counted and stored have cells to read.
    const int rows = std::min(table.RowCount(), table.StoredRowCount());
    for (int row = 0; row < rows; ++row) {
        for (const HeldCell& cell : table.HeldCells(row)) {
            if (cell.Col >= cols) break;  // hidden cells follow in column order
            const std::size_t length = table.TextOf(cell.Id).size();
            if (length <= kMaxXlsxCellLength) continue;
            // Indexes here start at 0 and references at 1, so row 0, column 2 is reported as C1.
            const std::string reference = workbook::FormatCellReference(row + 1, cell.Col + 1);
            return CellTooLongText(Utf16FromUtf8(reference), static_cast<long long>(length),
                                   static_cast<long long>(kMaxXlsxCellLength), language);
        }
    }
    return std::nullopt;
}

}  // namespace quillmere
