#include "XlsxLimits.h"

#include <algorithm>

#include "core/messages/GroupedDigits.h"
#include "unicode/Utf8.h"
#include "workbook/sheet/CellReference.h"

namespace quillmere {

namespace {

constexpr std::u16string_view kSaveAsCsv = u"CSV で保存してください。ファイルは作成しません。";

}  // namespace

std::optional<Text> XlsxLimitMessage(const TallyTable& table) {
    if (table.RowCount() > kMaxXlsxRows || table.ColCount() > kMaxXlsxCols)
        return u"表は " + GroupedDigits(table.RowCount()) + u" 行 × " + GroupedDigits(table.ColCount()) +
               u" 列あり、Excel ブックのシートに入りきりません（" + GroupedDigits(kMaxXlsxRows) + u" 行 × " +
               GroupedDigits(kMaxXlsxCols) + u" 列まで）。" + Text(kSaveAsCsv);
    const auto cols = static_cast<std::uint32_t>(table.ColCount());
    const int rows = std::min(table.RowCount(), table.StoredRowCount());
    for (int row = 0; row < rows; ++row) {
        for (const HeldCell& cell : table.HeldCells(row)) {
            if (cell.Col >= cols) break;  // hidden cells follow in column order
            const std::size_t length = table.TextOf(cell.Id).size();
            if (length <= kMaxXlsxCellLength) continue;
            const std::string reference = workbook::FormatCellReference(row + 1, cell.Col + 1);
            return u"セル " + Utf16FromUtf8(reference) + u" の文字数 " +
                   GroupedDigits(static_cast<long long>(length)) + u" は Excel のセルの上限 " +
                   GroupedDigits(kMaxXlsxCellLength) + u" 文字を超えます。" + Text(kSaveAsCsv);
        }
    }
    return std::nullopt;
}

}  // namespace quillmere
