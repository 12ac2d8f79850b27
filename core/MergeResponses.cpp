#include "MergeResponses.h"

#include <algorithm>

#include "MatchIndex.h"
#include "WorkbookCommandScope.h"
#include "WorkbookExtension.h"

namespace quillmere {

void StartOverResponses(TallySession& session) {
    TallyTable& members = session.Members;
    TallyTable& pending = session.Pending;
    const int rosterCols = session.RosterColCount;
    pending.SetRowCount(members.RowCount());
    for (int r = 1; r < members.RowCount(); ++r) {
        // Every answer the member's row holds, also those a narrower merge
        // moved out of view: a later, wider merge must not show them again.
        const int stored = static_cast<int>(members.StoredRow(r).size());
        members.SetCells(0, r, Text());
        for (int c = rosterCols + 1; c < stored; ++c) members.SetCells(c, r, Text());
        // The pending row gets the member's roster texts, hidden ones too, and
        // nothing else.
        pending.Clear(r);
        const int rosterStored = std::min(stored, rosterCols + 1);
        for (int c = 1; c < rosterStored; ++c) pending.SetCells(c, r, members.Cells(c, r));
    }
}

IntakeResult MergeResponses(TallySession& session, const std::string& path, TallyFrontEnd& frontEnd,
                            const workbook::TextLocale& locale) {
    if (!AcceptWorkbookExtension(path, frontEnd)) return {IntakeStatus::Refused, {}};
    workbook::CPfExcel reader(locale);
    if (session.State == DataState::NoRoster) {
        frontEnd.Ask(u"事前に名簿を読み込んでください。", QuestionButtons::Ok);
        return {IntakeStatus::Declined, {}};
    }
    if (session.State == DataState::ResponsesMerged &&
        frontEnd.Ask(u"既にあるデータに追加しますか？", QuestionButtons::YesNo) != QuestionAnswer::Yes) {
        StartOverResponses(session);
    }

    WorkbookCommandScope scope(reader, frontEnd, true);
    if (!reader.Open(path)) return {IntakeStatus::DidNotOpen, reader.ErrorMessage};
    reader.SelectSheet(u"Form1");  // without it, the active sheet is merged

    const int count = reader.GetColCount();
    const int n = reader.GetRowCount();
    session.Members.SetColCount(count + session.RosterColCount - 3);
    session.Pending.SetColCount(count + session.RosterColCount - 3);
    // With "ID" in A1 every column moves one to the right; the number of
    // answer columns does not change.
    const int h = reader.ReadCell(1, 1) == u"ID" ? 1 : 0;
    const int answers = count - 4;
    for (int j = 1; j <= answers; ++j) {
        Text heading = reader.ReadCell(1, h + 4 + j);
        session.Members.SetCells(session.RosterColCount + j, 0, heading);
        session.Pending.SetCells(session.RosterColCount + j, 0, std::move(heading));
    }

    // Destroyed before the scope: the pending table is compacted before the
    // reader closes, also when a count does not convert.
    MatchIndex matches(session);
    TextList texts;
    for (int i = 1; i <= n; ++i) {
        const Text key = reader.ReadCell(i, h + 3);
        const int row = matches.MemberRow(key);
        if (row == 0) continue;
        matches.CountResponse(row);
        texts.resize(std::max(answers, 0));
        for (int j = 1; j <= answers; ++j) texts[j - 1] = reader.ReadCell(i, h + 4 + j);
        matches.WriteAnswers(row, texts);
        matches.RemovePending(key);
    }
    matches.Finish();
    return {IntakeStatus::Read, {}};
}

}  // namespace quillmere
