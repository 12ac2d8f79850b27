#pragma once

#include <optional>
#include <string>

#include "core/messages/Language.h"
#include "core/table/TallySession.h"

namespace quillmere {

// What `tally --by COLUMN` writes instead of the tally's table: the progress
// per group of the roster column that column names (its letters in the
// roster's used range, or its heading, as FindKeyColumn takes them), as
// GroupProgressTable in language. With a group (its value, or （なし） or
// (none) for the members without one), the pending members of that group
// alone, as GroupPendingTable, whose ids --ids writes.
//
// nullopt when column or group (UTF-8) names none; reason then says so and
// lists the names accepted, one a line after the first.
std::optional<TallyTable> GroupedTable(const TallySession& session, const std::string& column,
                                       const std::optional<std::string>& group, Language language,
                                       std::string& reason);

}  // namespace quillmere
