#pragma once

#include <vector>

#include "core/intake/ResponsesSource.h"
#include "core/intake/UnmatchedResponse.h"
#include "core/messages/Language.h"
#include "core/table/DataState.h"
#include "core/table/TallyTable.h"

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
    // The roster file of the last roster load, and how lists name it.
    std::filesystem::path RosterPath;
    Text RosterShownName;
    // The responses files merged since the last roster load or start-over,
    // in order, each with how it was read.
    std::vector<ResponsesSource> Sources;
    // How many ids more than one roster row carries: only the first of those
    // rows can be answered.
    int DuplicateIds = 0;

    static constexpr int kCountColumn = 0;
    static constexpr int kIdColumn = 1;
    // The first answer column: right of the roster's columns.
    int FirstAnswerColumn() const { return RosterColCount + 1; }

    // A new table is 5 columns by 2 rows: these headings and one empty row.
    TallySession();

    // The start of the work, as the window sets it up when it is created:
    // the start headings (in language) in row 0 of both tables and
    // DataState::NoRoster. Meant for a new session: rows and texts written
    // since are not cleared.
    void Reset(Language language);

    // A copy that shares nothing with this session (TallyTable::CopyPair),
    // for a command to work on elsewhere while this one stays as it is.
    TallySession Copy() const;

    // The start of a roster load: the whole store emptied (so that nothing
    // of an earlier roster or its merges comes back beside the new members),
    // the unmatched list and the sources with it, both tables sized for the
    // roster's used range and the state RosterLoaded.
    void BeginRoster(int rowCount, int colCount);

    // A response was counted: the state ResponsesMerged.
    void MarkResponsesMerged() { State = DataState::ResponsesMerged; }
};

// The headings of a new table, one per column from column 0: the count
// column's in language, then the example roster's.
TextList StartHeadings(Language language);

}  // namespace quillmere
