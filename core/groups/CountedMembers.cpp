/*
 * Walks the data rows once and makes a record for each row with an id, looking cells up by binary
 * search.
 */
#include "CountedMembers.h"

#include <algorithm>
#include <span>

namespace quillmere {

namespace {

// The id of the row's text in col; 0 for an empty cell.
TextId CellId(std::span<const HeldCell> cells, int col) {
    const auto c = static_cast<std::uint32_t>(col);
    // Needs the cells in ascending Col. With cells in columns 0, 1 and 4, asking for 3 stops at 4,
    // which is not 3, so the answer is 0.
    const auto it = std::lower_bound(cells.begin(), cells.end(), c,
                                     [](const HeldCell& cell, std::uint32_t k) { return cell.Col < k; });
    return it != cells.end() && it->Col == c ? it->Id : 0;
}

}  // namespace

std::vector<CountedMember> CountedMembers(const TallyTable& members, int groupColumn) {
    std::vector<CountedMember> counted;
    // With fewer rows than the fixed ones the difference is negative, and the cast would make it
    // huge.
    counted.reserve(static_cast<std::size_t>(std::max(members.RowCount() - TallyTable::FixedRows(), 0)));
    for (int r = TallyTable::FixedRows(); r < members.RowCount(); ++r) {
        const std::span<const HeldCell> cells = members.HeldCells(r);
        if (CellId(cells, 1) == 0) continue;
        const bool answered = !cells.empty() && cells.front().Col == 0;
        counted.push_back({r, answered, CellId(cells, groupColumn)});
    }
    return counted;
}

}  // namespace quillmere
