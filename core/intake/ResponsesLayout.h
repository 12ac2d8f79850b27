#pragma once

#include <optional>
#include <vector>

#include "core/keys/KeyColumnChoice.h"
#include "core/table/TallyTable.h"
#include "workbook/SheetCells.h"

namespace quillmere {

// Where a merge finds the responses on a sheet: one response per sheet row,
// its key in one column and its answers in others. Rows and columns are
// sheet coordinates, from 1.
struct ResponsesLayout {
    int FirstRow = 1;    // the first response row
    int LastRow = 0;     // the last one, included; below FirstRow for none
    int HeadingRow = 1;  // holds the answer columns' headings
    int KeyColumn = 1;
    std::vector<int> AnswerColumns;  // answer j is read from AnswerColumns[j]
    // Rows from here on whose key matches nobody are recorded: rows above it
    // hold headings, not responses, even where they are matched.
    int FirstRecordedRow = 2;
};

// The fixed positions of a forms export, on the current sheet from row 1
// (the heading row is matched too): the key in column C and count - 4
// answers from column E, where count is the used range's column count (none
// when it is 4 or less). With "ID" in A1 every column moves one to the
// right; the number of answers does not change.
ResponsesLayout FormsExportLayout(workbook::SheetCells& sheet);

// A table of any layout: headings in the used range's first row, responses
// below; the answers are every column but the key's, in sheet order.
ResponsesLayout TableLayout(const workbook::SheetCells& sheet, int keyColumn);

// Every column of the used range with its heading and its count of cells
// below the heading row equal to a member's id (empty cells are no keys),
// the one with the most proposed (the leftmost of equals); nullopt when no
// column has any.
std::optional<KeyColumnChoice> CountKeyMatches(workbook::SheetCells& sheet, const TallyTable& members);

}  // namespace quillmere
