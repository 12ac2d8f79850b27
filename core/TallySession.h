#pragma once

#include <vector>

#include "DataState.h"
#include "TallyTable.h"
#include "UnmatchedResponse.h"

namespace quillmere {

// The two tally tables and the fields that record how far the work has come.
// The main window owns one; the command-line program makes its own.
//
// Column layout of both tables: 0 the answer count, 1 the id, 2 to
// RosterColCount the rest of the roster, then the answer columns.
struct TallySession {
    TallyTable Members;  // all members, with answer counts and answers
    TallyTable Pending;  // members who have not answered yet
    DataState State = DataState::NoRoster;
    int RosterRowCount = 0;
    int RosterColCount = 0;
    // The response rows whose key matched nobody, in merge order. Adding to
    // the data adds to it; a roster load and a start-over empty it.
    std::vector<UnmatchedResponse> Unmatched;

    // A new table is 5 columns by 2 rows: these headings and one empty row.
    TallySession();

    // The start of the work, as the window sets it up when it is created:
    // the start headings in row 0 of both tables and DataState::NoRoster.
    // Meant for a new session: rows and texts written since are not cleared.
    void Reset();
};

// The headings of a new table, one per column from column 0.
const TextList& StartHeadings();

}  // namespace quillmere
