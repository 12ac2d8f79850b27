#pragma once

#include "core/messages/TallyFrontEnd.h"
#include "core/table/TallySession.h"

namespace quillmere {

// How a merge meets what was merged before it.
enum class MergeMode {
    First,      // nothing merged yet: the tables take the workbook's questions
    Add,        // onto the merged data: answer columns matched by heading
    StartOver,  // every member pending again first, then as First
};

// The roster check every merge makes first: false, after the notice
// "事前に名簿を読み込んでください。", while no roster is loaded.
bool HasRosterToMergeInto(const TallySession& session, TallyFrontEnd& frontEnd);

// The question every merge asks after an earlier one,
// "既にあるデータに追加しますか？": Add for Yes, StartOver for No or the box
// closed. First, without asking, in the other states.
MergeMode AskMergeMode(const TallySession& session, TallyFrontEnd& frontEnd);

// The start-over: counts and answers of every member emptied, and the pending
// table made of every member again, each row holding exactly the roster part
// (columns 1 to RosterColCount) of its member's row; the unmatched list and
// the sources emptied. Headings, ColCount and the state stay.
void StartOverResponses(TallySession& session);

}  // namespace quillmere
