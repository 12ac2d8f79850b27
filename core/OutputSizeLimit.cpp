/*
 * Decides whether a table has too many fields to be written out, and words the refusal with
 * grouped numbers.
 */
#include "OutputSizeLimit.h"

#include <string>

namespace quillmere {

namespace {

// 17180917760 -> "17,180,917,760".
Text GroupedDigits(long long n) {
    const std::string digits = std::to_string(n);
    Text out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one before the
        // 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += static_cast<char16_t>(digits[i]);
    }
    return out;
}

}  // namespace

std::optional<Text> OversizedOutputMessage(long long rows, long long cols) {
    // Dividing the limit avoids an overflowing product: with a limit of 10 and 3 columns, 3 rows
    // pass and 4 do not.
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
