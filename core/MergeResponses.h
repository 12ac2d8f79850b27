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

// Merges the responses workbook at path: the sheet "Form1" (else the active
// sheet), one response per sheet row from row 1, the heading row included.
// The key is in column C (D when A1 reads exactly "ID"), the answers from
// column E (F) on, count - 4 of them where count is the used range's column
// count. Both tables get count + RosterColCount - 3 columns and the question
// headings. A response whose key equals a member's id (the first such row)
// raises that member's count, replaces the member's answers, and takes the
// first pending row with that id out of the pending table.
//
// Refused with a message for a path without the extension ".xlsx" or ".xls",
// and before a roster is loaded. After an earlier merge the user chooses to
// add (Yes) or to start over (No: every member pending again, counts and
// answers emptied, also those out of view). A workbook that does not open
// shows nothing; a start-over chosen before stays done.
//
// Throws std::runtime_error ("'<text>' は整数ではありません") when a member's
// count cell holds text that is not an integer; rows merged before it stay
// merged. The reader is closed, the busy label hidden and the grids laid out
// before the exception leaves, as on every other path that tried to open
// the workbook.
//
// Response rows from sheet row 2 on whose key is not empty and matches
// nobody are appended to session.Unmatched, under shownName (empty: the
// file name part of path); a start-over empties that list first.
IntakeResult MergeResponses(TallySession& session, const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                            const workbook::TextLocale& locale = {}, std::u16string_view shownName = {});

// The same for a workbook opened ahead, on any thread, while the tables were
// busy with something else: openedAhead.Open(path) has returned before this
// call, and its answer stands for the opening (its FileName names the file).
// The reader is closed when the command ends.
IntakeResult MergeResponses(TallySession& session, workbook::CPfExcel& openedAhead, TallyFrontEnd& frontEnd,
                            std::u16string_view shownName = {});

// The start-over: counts and answers of every member emptied, and the pending
// table made of every member again, each row holding exactly the roster part
// (columns 1 to RosterColCount) of its member's row, and the unmatched list
// emptied. Headings, ColCount and the state stay.
void StartOverResponses(TallySession& session);

// The roster check every merge makes first: false, after the message box
// "事前に名簿を読み込んでください。", while no roster is loaded.
bool HasRosterToMergeInto(const TallySession& session, TallyFrontEnd& frontEnd);

// The question every merge asks after an earlier one: "既にあるデータに追加しますか？".
// Yes keeps everything; No, or the box closed, starts over (StartOverResponses).
// Asks nothing in the other states.
void AddOrStartOver(TallySession& session, TallyFrontEnd& frontEnd);

}  // namespace quillmere
