#pragma once

#include "core/intake/ResponsesLayout.h"
#include "core/table/TallySession.h"
#include "workbook/ReadProgress.h"
#include "workbook/SheetCells.h"

namespace quillmere {

// Where a merge puts the answer columns.
enum class AnswerColumnPlacement {
    // The tables' answer columns become the workbook's, in its order.
    FromWorkbook,
    // Onto earlier answers: a question whose heading the tables have keeps
    // its column (the k-th of equal headings the k-th), a new question gets a
    // new column at the right end, in the workbook's order. Headings equal
    // to the tables' in order leave the columns exactly as they are.
    MatchedByHeading,
};

struct MergedRows {
    int Matched = 0;    // response rows that matched a member
    int Unmatched = 0;  // rows appended to the unmatched list
};

// The merge of response rows, whatever their layout. Sizes both tables for
// the answer columns (never narrower than the roster), writes the answers'
// headings into row 0 of both, then, for each row from FirstRow to LastRow
// in order: a key that equals a member's id (the first such member) raises
// that member's count and replaces the member's answers to the workbook's
// questions; the member's first response takes the member's row out of the
// pending table. A key that matches nobody, is not empty and lies at
// FirstRecordedRow or below is appended to session.Unmatched with fileName
// and a suggestion. An empty key matches nobody. The answers of an unmatched
// row are not read.
//
// Throws std::runtime_error (CountNotIntegerText in language) when a member's
// count cell holds text that is not an integer; the rows before it stay
// merged and the pending table is whole again (MatchIndex). progress, when
// given, hears of the rows read and may stop the merge (CommandStopped,
// leaving the session as after such an error).
MergedRows MergeResponseRows(TallySession& session, workbook::SheetCells& sheet,
                             const ResponsesLayout& layout, const Text& fileName,
                             AnswerColumnPlacement placement, Language language,
                             workbook::ReadProgress* progress = nullptr);

}  // namespace quillmere
