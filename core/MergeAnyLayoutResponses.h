#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "IntakeResult.h"
#include "TallyFrontEnd.h"
#include "TallySession.h"
#include "workbook/CPfExcel.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

// Merges a table of responses in any layout, as other forms services and
// spreadsheets export them: the active sheet of an .xlsx or .xls workbook,
// or a CSV file (".csv"; ".tsv" and ".txt" tab-separated). The used range's
// first row holds the headings; every later row is one response.
//
// The key column is found by matching: the column with the most cells
// (heading row left out, empty cells not counted) that equal a member's id
// exactly, the leftmost of equals. The front end confirms it or picks
// another (TallyFrontEnd::ChooseKeyColumn). The answers are all the other
// columns in their order, under their headings: both tables get
// RosterColCount + 1 + (columns - 1) columns. Responses then count, fill in
// answers, leave the pending table and go to session.Unmatched (under
// shownName, empty: the file name part of path) as a forms export's do
// (MergeResponses).
//
// In order: a path without ".xlsx", ".xls", ".csv", ".tsv" or ".txt" is
// refused with the plain message, and the command is declined before a
// roster is loaded, both as MergeResponses does. Then the busy label goes up
// and the file is opened; a file that does not open shows nothing. When no
// column matches any id the plain message "名簿のIDと一致する列がありません。"
// is shown. Then the front end chooses the key column (nullopt: declined).
// Only then, after an earlier merge, the user chooses to add (Yes) or to
// start over (No), as for a forms export. So a refusal, no match or a
// cancelled choice changes nothing at all. The busy label is hidden and the
// grids laid out on every path that tried to open the file.
//
// Throws as MergeResponses does when a member's count cell is not an integer.
IntakeResult MergeAnyLayoutResponses(TallySession& session, const std::filesystem::path& path,
                                     TallyFrontEnd& frontEnd, const workbook::TextLocale& locale = {},
                                     std::u16string_view shownName = {});

// The same for a workbook opened ahead, as MergeResponses takes one.
IntakeResult MergeAnyLayoutResponses(TallySession& session, workbook::CPfExcel& openedAhead,
                                     TallyFrontEnd& frontEnd, std::u16string_view shownName = {});

}  // namespace quillmere
