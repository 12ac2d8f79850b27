/*
 * Walks column 1 of the data rows to list the ids or to count the repeated ones, the latter
 * through an index that gives each id's first row.
 */
#include "MemberIds.h"

#include <vector>

#include "core/keys/IdIndex.h"

namespace quillmere {

TextList MemberIds(const TallyTable& table) {
    TextList ids;
    for (int r = TallyTable::FixedRows(); r < table.RowCount(); ++r) {
        const std::u16string_view id = table.Cell(r, 1);
        if (!id.empty()) ids.emplace_back(id);
    }
    return ids;
}

int CountDuplicateIds(const TallyTable& table) {
    IdIndex index(table, table.RowCount());
    std::vector<bool> counted(static_cast<std::size_t>(table.RowCount()), false);
    int duplicates = 0;
    for (int r = TallyTable::FixedRows(); r < table.RowCount(); ++r) {
        if (table.Cell(r, 1).empty()) continue;
        bool inserted = false;
        const std::uint32_t first = index.FindOrInsert(r, inserted);
        // The mark sits at the id's first row: an id on rows 3, 5 and 9 adds one at row 5 and
        // nothing at row 9.
        if (inserted || counted[first]) continue;
        counted[first] = true;
        ++duplicates;
    }
    return duplicates;
}

}  // namespace quillmere
