/*
 * Reduces the all-members table to one entry per distinct id in a single pass, an index leading
 * from each id to its entry.
 */
#include "CountedMembers.h"

#include "IdIndex.h"

namespace quillmere {

std::vector<CountedMember> CountedMembers(const TallyTable& members) {
    const int dataRows = members.RowCount() - TallyTable::FixedRows();
    std::vector<CountedMember> counted;
    counted.reserve(static_cast<std::size_t>(dataRows));
    // Each id's slot holds the index of its member in counted.
    IdIndex ids(members, dataRows);
    for (int r = TallyTable::FixedRows(); r < members.RowCount(); ++r) {
        if (members.Cells(1, r).empty()) continue;
        const bool answered = !members.Cells(0, r).empty();
        bool inserted = false;
        std::uint32_t& member = ids.FindOrInsert(r, inserted);
        if (inserted) {
            member = static_cast<std::uint32_t>(counted.size());
            counted.push_back({r, answered});
        } else if (answered && !counted[member].Answered) {
            // The entry keeps its place and only the first answered row replaces it: an id on rows
            // 4 (no count), 7 and 9 (counts) ends as row 7.
            counted[member] = {r, true};
        }
    }
    return counted;
}

}  // namespace quillmere
