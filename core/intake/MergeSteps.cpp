#include "MergeSteps.h"

#include <climits>

namespace quillmere {

bool HasRosterToMergeInto(const TallySession& session, TallyFrontEnd& frontEnd) {
    if (session.State != DataState::NoRoster) return true;
    frontEnd.WarnLoadRosterFirst();
    return false;
}

MergeMode AskMergeMode(const TallySession& session, TallyFrontEnd& frontEnd) {
    if (session.State != DataState::ResponsesMerged) return MergeMode::First;
    return frontEnd.AskAddToMerged() ? MergeMode::Add : MergeMode::StartOver;
}

void StartOverResponses(TallySession& session) {
    session.Unmatched.clear();
    session.Sources.clear();
    TallyTable& members = session.Members;
    TallyTable& pending = session.Pending;
    const int firstAnswer = session.FirstAnswerColumn();
    pending.SetRowCount(members.RowCount());
    for (int r = TallyTable::FixedRows(); r < members.RowCount(); ++r) {
        // Every answer the member's row holds, also those out of view.
        members.SetCell(r, TallySession::kCountColumn, u"");
        members.ClearCells(r, firstAnswer, INT_MAX);
        // The pending row gets the member's roster texts, hidden ones too, and
        // nothing else.
        pending.Clear(r);
        pending.AssignColumns(r, members, r, firstAnswer);
    }
}

}  // namespace quillmere
