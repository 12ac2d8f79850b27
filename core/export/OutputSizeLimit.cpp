#include "OutputSizeLimit.h"

#include "core/messages/GroupedDigits.h"

namespace quillmere {

std::optional<Text> OversizedOutputMessage(long long rows, long long cols) {
    if (rows <= 0 || cols <= 0 || rows <= kMaxOutputFields / cols) return std::nullopt;
    return u"表は " + GroupedDigits(rows) + u" 行 × " + GroupedDigits(cols) + u" 列、" +
           GroupedDigits(rows * cols) + u" 個の欄があり、書き出すには大きすぎます（" +
           GroupedDigits(kMaxOutputFields) + u" 個まで）。ファイルは作成しません。";
}

bool RefuseOversizedCsv(const TallyTable& table, TallyFrontEnd& frontEnd) {
    const std::optional<Text> message = OversizedOutputMessage(table.RowCount(), table.ColCount());
    if (!message) return false;
    frontEnd.ShowMessage(*message);
    return true;
}

}  // namespace quillmere
