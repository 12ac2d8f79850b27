#pragma once

#include "core/keys/KeyColumnChoice.h"
#include "core/table/TallySession.h"

namespace quillmere {

// The roster columns the members can be grouped by, as a choice of columns
// named the way --key-column names them (FindKeyColumn): Column is the
// all-members table's column, 1 (the ids) to RosterColCount, Letters the
// letters of the roster's used range from A for the ids, Heading the
// roster's heading; Matches stays 0.
//
// Proposed is the first column whose heading, without surrounding spaces, is
// クラス, 組, 学級, class or group (the Latin ones in any case); else the
// roster's second column, or the first when it has no other. No columns
// (and no proposal to use) without a roster.
KeyColumnChoice GroupColumnChoice(const TallySession& session);

}  // namespace quillmere
