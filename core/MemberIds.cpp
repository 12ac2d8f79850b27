#include "MemberIds.h"

namespace quillmere {

TextList MemberIds(const TallyTable& table) {
    TextList ids;
    for (int r = TallyTable::FixedRows(); r < table.RowCount(); ++r) {
        const Text& id = table.Cells(1, r);
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

}  // namespace quillmere
