/*
 * Finds the key column of a responses table by its content, has the front end confirm it and hands
 * the sheet to the shared row merge. Both public overloads run the same Merge, which opens the
 * reader itself or takes it opened. CountKeyMatches weighs the columns against the member ids, and
 * TableLayout turns the chosen column into the coordinates MergeResponseRows works from. The
 * session stays unwritten until a column is chosen.
 */
#include "MergeAnyLayoutResponses.h"

#include <vector>

#include "IdIndex.h"
#include "MergeResponseRows.h"
#include "MergeResponses.h"
#include "WorkbookCommandScope.h"
#include "WorkbookExtension.h"
#include "platform/PathText.h"
#include "workbook/sheet/CellReference.h"
#include "workbook/text/Utf8.h"

namespace quillmere {

namespace {

// Every column of the used range with its heading and its count of cells
// equal to a member's id, or nullopt when no column has any.
std::optional<KeyColumnChoice> CountKeyMatches(workbook::CPfExcel& reader, const TallyTable& members) {
    IdIndex ids(members, members.RowCount());
    bool inserted = false;
    // Starts below the heading row, so that a cell equal to the id column's heading is not taken
    // for a member's key.
    for (int r = 1; r < members.RowCount(); ++r) ids.FindOrInsert(r, inserted);

    const int firstRow = reader.GetFirstRow();
    const int lastRow = firstRow + reader.GetRowCount() - 1;
    const int firstCol = reader.GetFirstCol();
    const int lastCol = firstCol + reader.GetColCount() - 1;
    // Only the cells the rows hold are looked at; an empty cell is no key,
    // though it would match a member without an id.
    std::vector<int> matches(static_cast<std::size_t>(reader.GetColCount()), 0);
    for (int i = firstRow + 1; i <= lastRow; ++i) {
        reader.ReadCellsOfRow(i, firstCol, lastCol, [&](int col, std::u16string_view text) {
            if (ids.Find(text)) ++matches[col - firstCol];
        });
    }
    KeyColumnChoice choice;
    for (int c = 0; c < reader.GetColCount(); ++c) {
        KeyColumnCandidate candidate;
        candidate.Column = firstCol + c;
        candidate.Letters =
            workbook::Utf16FromUtf8(workbook::ColumnLetters(static_cast<std::uint32_t>(candidate.Column)));
        candidate.Heading = reader.ReadCell(firstRow, candidate.Column);
        candidate.Matches = matches[c];
        // Only a strictly larger count takes over, so the leftmost of equals stays: counts 2, 5, 5
        // propose index 1. The empty test comes first because Proposed points at nothing until one
        // column is stored.
        if (choice.Columns.empty() || candidate.Matches > choice.Columns[choice.Proposed].Matches)
            choice.Proposed = static_cast<int>(choice.Columns.size());
        choice.Columns.push_back(std::move(candidate));
    }
    if (choice.Columns.empty() || choice.Columns[choice.Proposed].Matches == 0) return std::nullopt;
    return choice;
}

// Headings in the used range's first row, responses below; the answers are
// every column but the key's, in sheet order.
ResponsesLayout TableLayout(const workbook::CPfExcel& reader, int keyColumn) {
    ResponsesLayout layout;
    // A used range of 5 rows from row 3 gives headings in row 3 and responses in rows 4 to 7. With
    // headings alone LastRow falls below FirstRow and no row is merged.
    layout.HeadingRow = reader.GetFirstRow();
    layout.FirstRow = layout.HeadingRow + 1;
    layout.LastRow = layout.HeadingRow + reader.GetRowCount() - 1;
    layout.KeyColumn = keyColumn;
    for (int c = 0; c < reader.GetColCount(); ++c) {
        const int column = reader.GetFirstCol() + c;
        if (column != keyColumn) layout.AnswerColumns.push_back(column);
    }
    layout.TableAnswerColumns = static_cast<int>(layout.AnswerColumns.size());
    // The heading row is not among the merged rows here, so an unmatched key is recorded from the
    // first of them on.
    layout.FirstRecordedRow = layout.FirstRow;
    return layout;
}

}  // namespace

namespace {

// The command with the workbook opened here (openedAhead false) or before.
IntakeResult Merge(TallySession& session, const std::filesystem::path& path, workbook::CPfExcel& reader,
                   bool openedAhead, TallyFrontEnd& frontEnd, std::u16string_view shownName) {
    if (!AcceptWorkbookExtension(path, frontEnd, AcceptedFiles::WorkbooksAndText))
        return {IntakeStatus::Refused, {}};
    if (!HasRosterToMergeInto(session, frontEnd)) return {IntakeStatus::Declined, {}};

    WorkbookCommandScope scope(reader, frontEnd, true);
    // A reader opened ahead is only asked how its opening went, not opened a second time.
    if (!(openedAhead ? reader.IsOpen : reader.Open(path)))
        return {IntakeStatus::DidNotOpen, reader.ErrorMessage};
    const std::optional<KeyColumnChoice> choice = CountKeyMatches(reader, session.Members);
    if (!choice) {
        frontEnd.ShowMessage(u"名簿のIDと一致する列がありません。");
        return {IntakeStatus::Declined, {}};
    }
    const std::optional<int> chosen = frontEnd.ChooseKeyColumn(*choice);
    // The answer is an index into Columns, not a sheet column, and is checked before it is used as
    // one.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(choice->Columns.size()))
        return {IntakeStatus::Declined, {}};
    // Comes after the last way to decline, because a start-over empties counts and answers; it
    // must come before the merge, whose rows it would otherwise wipe out.
    AddOrStartOver(session, frontEnd);
    MergeResponseRows(session, reader, TableLayout(reader, choice->Columns[*chosen].Column),
                      ShownFileName(path, shownName));
    return {IntakeStatus::Read, {}};
}

}  // namespace

IntakeResult MergeAnyLayoutResponses(TallySession& session, const std::filesystem::path& path,
                                     TallyFrontEnd& frontEnd, const workbook::TextLocale& locale,
                                     std::u16string_view shownName) {
    workbook::CPfExcel reader(locale);
    return Merge(session, path, reader, false, frontEnd, shownName);
}

IntakeResult MergeAnyLayoutResponses(TallySession& session, workbook::CPfExcel& openedAhead,
                                     TallyFrontEnd& frontEnd, std::u16string_view shownName) {
    return Merge(session, platform::PathFromText(openedAhead.FileName), openedAhead, true, frontEnd,
                 shownName);
}

}  // namespace quillmere
