#pragma once

#include <optional>

#include "core/table/TallySession.h"

namespace quillmere {

// The roster column that holds the members' e-mail addresses: the id
// (column 1) when more than half of the members' non-empty ids are
// addresses (IsMailAddress), else the first other roster column (2 to
// RosterColCount) of which that holds; nullopt when there is none, also
// before a roster is loaded. Answer columns are never taken: they hold what
// respondents typed.
std::optional<int> AddressColumn(const TallySession& session);

// The addresses in column col of the pending members, in the table's order,
// each once; cells that are no address are left out.
TextList PendingAddresses(const TallySession& session, int col);

}  // namespace quillmere
