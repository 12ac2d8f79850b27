#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TallySession.h"
#include "workbook/CPfExcel.h"

namespace quillmere {

// Where a merge finds the responses on the reader's current sheet: one
// response per sheet row, its key in one column and its answers in others.
// Rows and columns are sheet coordinates, from 1.
struct ResponsesLayout {
    int FirstRow = 1;    // the first response row
    int LastRow = 0;     // the last one, included; below FirstRow for none
    int HeadingRow = 1;  // holds the answer columns' headings
    int KeyColumn = 1;
    std::vector<int> AnswerColumns;  // answer j is read from AnswerColumns[j]
    // The number of answer columns the tables get, as a rule
    // AnswerColumns.size(). A forms export narrower than its fixed columns
    // gives a negative number: the tables then show fewer roster columns.
    int TableAnswerColumns = 0;
    // Rows from here on whose key matches nobody are recorded: rows above it
    // hold headings, not responses, even where they are matched.
    int FirstRecordedRow = 2;
};

// The merge of response rows, whatever their layout. Sets ColCount of both
// tables to RosterColCount + 1 + TableAnswerColumns, writes the answer
// columns' headings into row 0 of both, then, for each row from FirstRow to
// LastRow in order: a key that equals a member's id (the first such member)
// raises that member's count, replaces the member's answers and takes the
// first pending row with that id out of the pending table; a key that
// matches nobody, is not empty and lies at FirstRecordedRow or below is
// appended to session.Unmatched with fileName and a suggestion. The answers
// of an unmatched row are not read.
//
// Throws std::runtime_error ("'<text>' は整数ではありません") when a member's
// count cell holds text that is not an integer; the rows before it stay
// merged and the pending table is whole again (MatchIndex).
void MergeResponseRows(TallySession& session, workbook::CPfExcel& reader, const ResponsesLayout& layout,
                       const Text& fileName);

// How the unmatched list names a responses file: shownName, or when that is
// empty the file name part of path (read as UTF-8).
Text ShownFileName(const std::filesystem::path& path, std::u16string_view shownName);

}  // namespace quillmere
