/*
 * Works out which sheet rows and columns a merge reads, either at the fixed places of a forms
 * export or from the used range and a given key column. When the key column is not known,
 * CountKeyMatches puts the members' ids in an index, counts the cells of each column that hit one,
 * and proposes the column with the most. Its result holds sheet columns in the form TableLayout
 * takes as keyColumn.
 */
#include "ResponsesLayout.h"

#include "core/keys/IdIndex.h"
#include "unicode/Utf8.h"
#include "workbook/sheet/CellReference.h"

namespace quillmere {

using workbook::CellTextMode;

ResponsesLayout FormsExportLayout(workbook::SheetCells& sheet) {
    const workbook::UsedRange range = sheet.Range();
    const int count = range.ColCount;
    const int h = sheet.Cell(1, 1, CellTextMode::Formatted) == u"ID" ? 1 : 0;
    ResponsesLayout layout;
    layout.FirstRow = 1;
    layout.LastRow = range.RowCount;
    layout.HeadingRow = 1;
    layout.KeyColumn = h + 3;
    // The number of answers depends on count alone, so h moves the columns without adding one: a
    // count of 7 gives columns 5, 6 and 7, or 6, 7 and 8 with "ID" in A1.
    for (int j = 1; j <= count - 4; ++j) layout.AnswerColumns.push_back(h + 4 + j);
    layout.FirstRecordedRow = 2;
    return layout;
}

ResponsesLayout TableLayout(const workbook::SheetCells& sheet, int keyColumn) {
    const workbook::UsedRange range = sheet.Range();
    ResponsesLayout layout;
    layout.HeadingRow = range.FirstRow;
    // A used range of one row leaves no responses: with row 3 alone, FirstRow is 4 and LastRow 3.
    layout.FirstRow = range.FirstRow + 1;
    layout.LastRow = range.LastRow();
    layout.KeyColumn = keyColumn;
    for (int column = range.FirstCol; column <= range.LastCol(); ++column)
        if (column != keyColumn) layout.AnswerColumns.push_back(column);
    layout.FirstRecordedRow = layout.FirstRow;
    return layout;
}

std::optional<KeyColumnChoice> CountKeyMatches(workbook::SheetCells& sheet, const TallyTable& members) {
    IdIndex ids(members, members.RowCount());
    bool inserted = false;
    // Members sharing an id share one slot, so a cell with that id still counts once.
    for (int r = TallyTable::FixedRows(); r < members.RowCount(); ++r) ids.FindOrInsert(r, inserted);

    const workbook::UsedRange range = sheet.Range();
    // Only the cells the rows hold are looked at; an empty cell is no key,
    // though it would match a member without an id.
    std::vector<int> matches(static_cast<std::size_t>(range.ColCount), 0);
    for (int i = range.FirstRow + 1; i <= range.LastRow(); ++i) {
        sheet.VisitRow(i, range.FirstCol, range.LastCol(), CellTextMode::Formatted,
                       [&](int col, std::u16string_view text) {
                           // Counts are kept from the range's first column: when that is column 3,
                           // column 5 counts in matches[2].
                           if (ids.Find(text)) ++matches[col - range.FirstCol];
                       });
    }
    KeyColumnChoice choice;
    for (int c = 0; c < range.ColCount; ++c) {
        KeyColumnCandidate candidate;
        candidate.Column = range.FirstCol + c;
        candidate.Letters =
            Utf16FromUtf8(workbook::ColumnLetters(static_cast<std::uint32_t>(candidate.Column)));
        candidate.Heading = sheet.Cell(range.FirstRow, candidate.Column, CellTextMode::Formatted);
        candidate.Matches = matches[c];
        // Proposed is a position in choice.Columns, not a sheet column. Only a greater count
        // replaces it, so counts of 2, 5, 5 propose position 1; the empty test comes first because
        // there is no entry to compare with yet.
        if (choice.Columns.empty() || candidate.Matches > choice.Columns[choice.Proposed].Matches)
            choice.Proposed = static_cast<int>(choice.Columns.size());
        choice.Columns.push_back(std::move(candidate));
    }
    if (choice.Columns.empty() || choice.Columns[choice.Proposed].Matches == 0) return std::nullopt;
    return choice;
}

}  // namespace quillmere
