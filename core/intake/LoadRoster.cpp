#include "LoadRoster.h"

#include <algorithm>

#include "core/intake/CommandStopped.h"
#include "core/intake/InputKinds.h"
#include "core/intake/SharedTextIds.h"
#include "core/intake/WorkbookCommandScope.h"
#include "core/keys/MemberIds.h"

namespace quillmere {

namespace {
constexpr std::size_t kMostCellsReserved = std::size_t{1} << 22;
}  // namespace

IntakeResult LoadRoster(TallySession& session, IntakeFile& file, TallyFrontEnd& frontEnd) {
    if (!AcceptFileName(file.Path(), InputKindOf(WorkbookRole::Roster), frontEnd))
        return {IntakeStatus::Refused, {}};
    if (session.State == DataState::ResponsesMerged && !frontEnd.ConfirmClear())
        return {IntakeStatus::Declined, {}};

    WorkbookCommandScope scope(file, frontEnd, true);
    workbook::ReadProgress* progress = frontEnd.Progress();
    if (!file.Open(progress)) return DidNotOpenResult(file);

    workbook::SheetCells& sheet = file.Sheet();
    const workbook::UsedRange range = sheet.Range();
    session.BeginRoster(range.RowCount, range.ColCount);
    session.RosterPath = file.Path();
    session.RosterShownName = file.ShownName();
    if (session.RosterRowCount >= kSupportedRosterRows) frontEnd.WarnRosterTooLarge();

    // Only the cells the sheet holds are visited: a used range that reaches
    // far beyond a few cells costs no more than its rows. Roster column c
    // lands in table column c, beside the answer count in column 0.
    TallyTable& members = session.Members;
    // A roster fills most of its used range, and the count column beside
    // it; bounded, since a used range may reach far beyond a few cells.
    members.ReserveRows(session.RosterRowCount,
                        std::min(static_cast<std::size_t>(session.RosterRowCount) * (range.ColCount + 1),
                                 kMostCellsReserved));
    SharedTextIds ids(members, sheet);
    RowProgress rows(progress, session.RosterRowCount);
    for (int i = 0; i < session.RosterRowCount; ++i) {
        rows.At(i);
        sheet.VisitRowTexts(
            range.FirstRow + i, range.FirstCol, range.LastCol(), workbook::CellTextMode::Plain,
            [&members, &ids, i, firstCol = range.FirstCol](int col, const workbook::CellText& text) {
                members.SetCellId(i, col - firstCol + TallySession::kIdColumn, ids.IdOf(text));
            });
    }
    rows.Finish();
    // The pending rows start as copies of the members' rows, in one block.
    std::size_t cells = 0;
    for (int i = 0; i < session.RosterRowCount; ++i) cells += members.HeldCells(i).size();
    session.Pending.ReserveRows(session.RosterRowCount, cells);
    for (int i = 0; i < session.RosterRowCount; ++i) session.Pending.Assign(i, members, i);
    for (TallyTable* table : {&session.Members, &session.Pending})
        table->SetCell(0, TallySession::kCountColumn,
                       MessageText(Message::AnswerCountHeading, frontEnd.MessageLanguage()));
    session.DuplicateIds = CountDuplicateIds(members);
    return {IntakeStatus::Read, {}};
}

IntakeResult LoadRoster(TallySession& session, const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                        const workbook::TextLocale& locale) {
    IntakeFile file(path, locale);
    return LoadRoster(session, file, frontEnd);
}

}  // namespace quillmere
