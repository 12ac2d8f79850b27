#include "MergeResponses.h"

#include <climits>

#include "MergeResponseRows.h"
#include "WorkbookCommandScope.h"
#include "WorkbookExtension.h"
#include "platform/PathText.h"

namespace quillmere {

namespace {

// The fixed positions of a forms export, on the sheet from row 1 (the
// heading row is matched too): the key in column C and count - 4 answers
// from column E, where count is the used range's column count. With "ID" in
// A1 every column moves one to the right; the number of answers does not
// change.
ResponsesLayout FormsExportLayout(workbook::CPfExcel& reader) {
    const int count = reader.GetColCount();
    const int h = reader.ReadCell(1, 1) == u"ID" ? 1 : 0;
    ResponsesLayout layout;
    layout.FirstRow = 1;
    layout.LastRow = reader.GetRowCount();
    layout.HeadingRow = 1;
    layout.KeyColumn = h + 3;
    layout.TableAnswerColumns = count - 4;
    for (int j = 1; j <= count - 4; ++j) layout.AnswerColumns.push_back(h + 4 + j);
    layout.FirstRecordedRow = 2;
    return layout;
}

}  // namespace

void StartOverResponses(TallySession& session) {
    session.Unmatched.clear();
    TallyTable& members = session.Members;
    TallyTable& pending = session.Pending;
    const int rosterCols = session.RosterColCount;
    pending.SetRowCount(members.RowCount());
    for (int r = 1; r < members.RowCount(); ++r) {
        // Every answer the member's row holds, also those a narrower merge
        // moved out of view: a later, wider merge must not show them again.
        members.SetCells(0, r, u"");
        members.ClearCells(r, rosterCols + 1, INT_MAX);
        // The pending row gets the member's roster texts, hidden ones too, and
        // nothing else.
        pending.Clear(r);
        pending.AssignColumns(r, members, r, rosterCols + 1);
    }
}

bool HasRosterToMergeInto(const TallySession& session, TallyFrontEnd& frontEnd) {
    if (session.State != DataState::NoRoster) return true;
    frontEnd.Ask(u"事前に名簿を読み込んでください。", QuestionButtons::Ok);
    return false;
}

void AddOrStartOver(TallySession& session, TallyFrontEnd& frontEnd) {
    if (session.State == DataState::ResponsesMerged &&
        frontEnd.Ask(u"既にあるデータに追加しますか？", QuestionButtons::YesNo) != QuestionAnswer::Yes) {
        StartOverResponses(session);
    }
}

namespace {

// The command with the workbook opened here (openedAhead false) or before.
IntakeResult Merge(TallySession& session, const std::filesystem::path& path, workbook::CPfExcel& reader,
                   bool openedAhead, TallyFrontEnd& frontEnd, std::u16string_view shownName) {
    if (!AcceptWorkbookExtension(path, frontEnd)) return {IntakeStatus::Refused, {}};
    if (!HasRosterToMergeInto(session, frontEnd)) return {IntakeStatus::Declined, {}};
    AddOrStartOver(session, frontEnd);

    WorkbookCommandScope scope(reader, frontEnd, true);
    if (!(openedAhead ? reader.IsOpen : reader.Open(path)))
        return {IntakeStatus::DidNotOpen, reader.ErrorMessage};
    reader.SelectSheet(u"Form1");  // without it, the active sheet is merged
    MergeResponseRows(session, reader, FormsExportLayout(reader), ShownFileName(path, shownName));
    return {IntakeStatus::Read, {}};
}

}  // namespace

IntakeResult MergeResponses(TallySession& session, const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                            const workbook::TextLocale& locale, std::u16string_view shownName) {
    workbook::CPfExcel reader(locale);
    return Merge(session, path, reader, false, frontEnd, shownName);
}

IntakeResult MergeResponses(TallySession& session, workbook::CPfExcel& openedAhead, TallyFrontEnd& frontEnd,
                            std::u16string_view shownName) {
    return Merge(session, platform::PathFromText(openedAhead.FileName), openedAhead, true, frontEnd,
                 shownName);
}

}  // namespace quillmere
