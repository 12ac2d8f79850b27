#include "LoadRoster.h"

#include "WorkbookCommandScope.h"
#include "WorkbookExtension.h"

namespace quillmere {

namespace {
// The number of members the program is meant for; larger rosters are loaded
// all the same, after a warning.
constexpr int kSupportedRows = 1200;
}  // namespace

IntakeResult LoadRoster(TallySession& session, const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                        const workbook::TextLocale& locale) {
    if (!AcceptWorkbookExtension(path, frontEnd, AcceptedFiles::WorkbooksAndText))
        return {IntakeStatus::Refused, {}};
    workbook::CPfExcel reader(locale);
    if (session.State == DataState::ResponsesMerged &&
        frontEnd.Ask(u"現在のデータはクリアされます。よろしいですか？", QuestionButtons::OkCancel) !=
            QuestionAnswer::Ok) {
        return {IntakeStatus::Declined, {}};
    }

    WorkbookCommandScope scope(reader, frontEnd, true);
    if (!reader.Open(path)) return {IntakeStatus::DidNotOpen, reader.ErrorMessage};

    TallyTable& members = session.Members;
    TallyTable& pending = session.Pending;
    session.State = DataState::RosterLoaded;
    // The whole store, not only the rows in view: texts an earlier roster or
    // its merges left anywhere must not come back beside the new members.
    members.ClearStoreWithNewPool(pending);
    session.Unmatched.clear();

    session.RosterColCount = reader.GetColCount();
    members.SetColCount(session.RosterColCount + 1);
    pending.SetColCount(session.RosterColCount + 1);

    session.RosterRowCount = reader.GetRowCount();
    if (session.RosterRowCount >= kSupportedRows) {
        frontEnd.Ask(u"1200人までしか対応していません。", QuestionButtons::Ok);
    }

    members.SetRowCount(session.RosterRowCount);
    pending.SetRowCount(session.RosterRowCount);
    // Only the cells the sheet holds are visited: a used range that reaches
    // far beyond a few cells costs no more than its rows. Roster column c
    // lands in table column c, beside the answer count in column 0.
    int loaded = 0;
    for (; loaded < session.RosterRowCount; ++loaded) {
        const int i = loaded;
        const bool read = reader.ReadRowCells(
            i, [&members, i](int k, std::u16string_view text) { members.SetCells(k + 1, i, text); });
        if (!read) {
            members.Clear(i);  // a row that does not read is not loaded, and neither is any after it
            break;
        }
    }
    // The pending rows after all the members' rows: the merge grows the
    // members' rows, and the room each leaves behind then lies beside the
    // next one's, where later rows can take it.
    for (int i = 0; i < loaded; ++i) pending.Assign(i, members, i);
    members.SetCells(0, 0, u"回答");
    pending.SetCells(0, 0, u"回答");
    return {IntakeStatus::Read, {}};
}

}  // namespace quillmere
