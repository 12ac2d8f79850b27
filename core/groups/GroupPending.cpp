/*
 * Collects the row numbers of the matching members first, so that the new table can be sized
 * before the rows are copied.
 */
#include "GroupPending.h"

#include <vector>

#include "core/groups/CountedMembers.h"

namespace quillmere {

TallyTable GroupPendingTable(const TallyTable& members, int rosterColCount, int column,
                             std::optional<std::u16string_view> group) {
    std::vector<int> rows;
    // Group is an id in the pool of members, so it is turned into its text to compare with the
    // caller's.
    for (const CountedMember& member : CountedMembers(members, column))
        if (!member.Answered && (!group || members.TextOf(member.Group) == *group))
            rows.push_back(member.Row);
    TallyTable table;
    // Column 0 comes along: a roster of 4 columns makes 5.
    const int columns = rosterColCount + 1;
    table.SetColCount(columns);
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    table.AssignColumns(0, members, 0, columns);
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.AssignColumns(static_cast<int>(i) + 1, members, rows[i], columns);
    return table;
}

}  // namespace quillmere
