/*
 * Refuses tables too large to write out: one test of the field count decides both the message and
 * the CSV check.
 */
#include "OutputSizeLimit.h"

#include "core/messages/Messages.h"

namespace quillmere {

bool ExceedsOutputFields(long long rows, long long cols) {
    // Dividing avoids the overflow that rows * cols could have: with 16,384 columns, 65,536 rows
    // pass and 65,537 do not.
    return rows > 0 && cols > 0 && rows > kMaxOutputFields / cols;
}

std::optional<Text> OversizedOutputMessage(long long rows, long long cols, Language language) {
    if (!ExceedsOutputFields(rows, cols)) return std::nullopt;
    return OversizedOutputText(rows, cols, kMaxOutputFields, language);
}

bool RefuseOversizedCsv(const TallyTable& table, TallyFrontEnd& frontEnd) {
    const std::optional<Text> message =
        OversizedOutputMessage(table.RowCount(), table.ColCount(), frontEnd.MessageLanguage());
    if (!message) return false;
    frontEnd.ShowMessage(*message);
    return true;
}

}  // namespace quillmere
