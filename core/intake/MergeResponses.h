#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/intake/IntakeFile.h"
#include "core/intake/IntakeResult.h"
#include "core/intake/ResponsesSource.h"
#include "core/messages/TallyFrontEnd.h"
#include "core/table/TallySession.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

// Merges a responses file into the tables, read as `reading` says:
//
// - A forms export (ResponsesLayoutKind::FormsExport): the sheet "Form1"
//   (else the active sheet) of an .xlsx or .xls workbook, one response per
//   sheet row from row 1, the heading row included; the key in column C (D
//   when A1 reads exactly "ID"), the answers from column E (F) on, count - 4
//   of them where count is the used range's column count.
// - A table of any layout (AnyLayout): the active sheet of a workbook, or a
//   CSV file (".csv"; ".tsv" and ".txt" tab-separated); headings in the used
//   range's first row, one response per later row. The key column is
//   reading.KeyColumn, or else the column with the most cells equal to a
//   member's id (the leftmost of equals), which the front end confirms or
//   replaces (ChooseKeyColumn); the answers are all the other columns.
//
// A response whose key equals a member's id (the first such row) raises that
// member's count, replaces the member's answers, and on the member's first
// response takes the member out of the pending table. An empty key matches
// nobody.
//
// In order: a name whose extension the layout does not take (compared
// without regard to case) is refused with the plain message; before a
// roster is loaded the command is declined with a notice. A forms export
// then asks, after an earlier merge, whether to add (Yes) or start over
// (No); the file is opened under the busy label (one that does not open
// changes nothing and shows nothing). A table of any layout is opened first:
// when no column matches any id, the plain message "名簿のIDと一致する列がありません。"
// declines it; a cancelled choice declines it; only then comes the add or
// start-over question. Once the file is open and the question answered, a
// start-over empties counts, answers and the unmatched list; adding matches
// the answer columns by heading (AnswerColumnPlacement::MatchedByHeading).
// The merged file joins session.Sources, with the key column chosen.
//
// Response rows from the first response row on whose key is not empty and
// matches nobody are appended to session.Unmatched under the file's shown
// name. The result counts both.
//
// Throws std::runtime_error ("'<text>' は整数ではありません") when a member's
// count cell holds text that is not an integer; rows merged before it stay
// merged. The file is let go, the busy label hidden and the front end told
// that the tables changed before the exception leaves, as on every other
// path that tried to open the file.
IntakeResult MergeResponses(TallySession& session, IntakeFile& file, TallyFrontEnd& frontEnd,
                            const ResponsesReading& reading);

// A forms export at path: MergeResponses with ResponsesLayoutKind::FormsExport.
IntakeResult MergeResponses(TallySession& session, const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                            const workbook::TextLocale& locale = {}, std::u16string_view shownName = {});

// A table of any layout at path, its key column found by matching.
IntakeResult MergeAnyLayoutResponses(TallySession& session, const std::filesystem::path& path,
                                     TallyFrontEnd& frontEnd, const workbook::TextLocale& locale = {},
                                     std::u16string_view shownName = {});

}  // namespace quillmere
