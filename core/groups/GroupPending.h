#pragma once

#include <optional>
#include <string_view>

#include "core/table/TallyTable.h"

namespace quillmere {

// The members (CountedMembers) who have not answered and whose text in
// column equals group (empty: those without a value; nullopt: every group),
// as a table in the all-members table's layout cut after the roster: the
// heading row, then each such member's row in table order, columns 0 (an
// empty answer count), 1 (the id) to rosterColCount. The table has its own
// pool; it does not change with members.
TallyTable GroupPendingTable(const TallyTable& members, int rosterColCount, int column,
                             std::optional<std::u16string_view> group);

}  // namespace quillmere
