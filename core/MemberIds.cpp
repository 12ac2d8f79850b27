/*
 * Collects the members' ids from top to bottom, leaving out empty ones and keeping duplicates.
 */
#include "MemberIds.h"

namespace quillmere {

TextList MemberIds(const TallyTable& table) {
    TextList ids;
    for (int r = TallyTable::FixedRows(); r < table.RowCount(); ++r) {
        const std::u16string_view id = table.Cells(1, r);
        if (!id.empty()) ids.emplace_back(id);
    }
    return ids;
}

}  // namespace quillmere
