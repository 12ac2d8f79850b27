/*
 * Takes one responses file through its checks and questions, its opening and its layout, and then
 * merges its rows into the session. The overloads that take a path build a local IntakeFile and
 * pass it to the first function with no key column given. A refusal, a failed opening or a missing
 * key column returns before StartOverResponses and MergeResponseRows are reached.
 */
#include "MergeResponses.h"

#include "core/intake/CommandStopped.h"
#include "core/intake/InputKinds.h"
#include "core/intake/MergeResponseRows.h"
#include "core/intake/MergeSteps.h"
#include "core/intake/ResponsesLayout.h"
#include "core/intake/WorkbookCommandScope.h"

namespace quillmere {

IntakeResult MergeResponses(TallySession& session, IntakeFile& file, TallyFrontEnd& frontEnd,
                            const ResponsesReading& reading) {
    const bool formsExport = reading.Layout == ResponsesLayoutKind::FormsExport;
    // Of these two kinds only AnyLayoutResponses takes text files, and only Responses names a
    // sheet, which is selected further down.
    const InputKind& kind =
        InputKindOf(formsExport ? WorkbookRole::Responses : WorkbookRole::AnyLayoutResponses);
    if (!AcceptFileName(file.Path(), kind, frontEnd)) return {IntakeStatus::Refused, {}};
    if (!HasRosterToMergeInto(session, frontEnd)) return {IntakeStatus::Declined, {}};
    // A forms export asks before it is opened; a table of any layout once its
    // key column is known, so that no question is asked in vain.
    MergeMode mode = formsExport ? AskMergeMode(session, frontEnd) : MergeMode::First;

    // Stands below the refusals, which therefore return without it, and above Open, so that it
    // lives through the opening and every later exit, exceptions included.
    WorkbookCommandScope scope(file, frontEnd, true);
    workbook::ReadProgress* progress = frontEnd.Progress();
    if (!file.Open(progress)) return DidNotOpenResult(file);
    workbook::SheetCells& sheet = file.Sheet();

    // A copy, because a key column chosen below is filled in and recorded with the source, while
    // the caller's reading is const.
    ResponsesReading used = reading;
    ResponsesLayout layout;
    if (formsExport) {
        sheet.SelectSheet(std::u16string(kind.Sheet));
        StopIfRequested(progress);  // that sheet's parse may have been stopped
        layout = FormsExportLayout(sheet);
    } else {
        // A key column given by the caller skips both the matching and the question.
        if (!used.KeyColumn) {
            const std::optional<KeyColumnChoice> choice = CountKeyMatches(sheet, session.Members);
            if (!choice) {
                frontEnd.ShowMessage(MessageText(Message::NoKeyColumn, frontEnd.MessageLanguage()));
                return {IntakeStatus::Declined, {}};
            }
            const std::optional<int> chosen = frontEnd.ChooseKeyColumn(*choice);
            // The answer is an index into choice->Columns, not a sheet column: with three
            // candidates 0 to 2 are accepted, and anything else, or no answer, declines with the
            // session's tables still unmerged.
            if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(choice->Columns.size()))
                return {IntakeStatus::Declined, {}};
            used.KeyColumn = choice->Columns[*chosen].Column;
        }
        layout = TableLayout(sheet, *used.KeyColumn);
        mode = AskMergeMode(session, frontEnd);
    }

    // Only now that the file is open: a file that does not open keeps the tally.
    if (mode == MergeMode::StartOver) StartOverResponses(session);
    // Only Add keeps the answer columns already there; First and StartOver both take the
    // workbook's own columns in its order.
    const MergedRows merged =
        MergeResponseRows(session, sheet, layout, file.ShownName(),
                          mode == MergeMode::Add ? AnswerColumnPlacement::MatchedByHeading
                                                 : AnswerColumnPlacement::FromWorkbook,
                          frontEnd.MessageLanguage(), progress);
    // Reached only when the merge returned, so a stop or an error thrown from it leaves no source
    // recorded. used carries the key column, so merging again with it asks for none.
    session.Sources.push_back({file.Path(), file.ShownName(), used});
    return {IntakeStatus::Read, {}, merged.Matched, merged.Unmatched};
}

IntakeResult MergeResponses(TallySession& session, const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                            const workbook::TextLocale& locale, std::u16string_view shownName) {
    // An empty shownName makes IntakeFile show the file name part of path.
    IntakeFile file(path, locale, Text(shownName));
    return MergeResponses(session, file, frontEnd, {ResponsesLayoutKind::FormsExport, std::nullopt});
}

IntakeResult MergeAnyLayoutResponses(TallySession& session, const std::filesystem::path& path,
                                     TallyFrontEnd& frontEnd, const workbook::TextLocale& locale,
                                     std::u16string_view shownName) {
    IntakeFile file(path, locale, Text(shownName));
    // With no key column given, this call goes through CountKeyMatches and the front end's choice.
    return MergeResponses(session, file, frontEnd, {ResponsesLayoutKind::AnyLayout, std::nullopt});
}

}  // namespace quillmere
