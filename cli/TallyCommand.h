#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages/Language.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

inline constexpr std::string_view kTallyUsage =
    "quillmere-cli tally [--pending] [--unmatched | --ids] [--any-layout [--key-column COLUMN]]"
    " [--by COLUMN [--pending --ids --group VALUE]]"
    " [--encoding cp932|utf-8] [--escape-formulas] [-o FILE] [--format csv|xlsx] [--quiet]"
    " ROSTER [RESPONSES ...]";

// Loads ROSTER (a workbook or a CSV file) and merges each RESPONSES in order
// through the same commands as the window (with --any-layout the command for
// tables of any layout, its key column found by matching or named by
// --key-column), adding to the data merged so far, then writes the
// all-members table (the pending table with --pending) as the save command's
// CSV (CP932 unless --encoding utf-8, which writes the byte-order mark
// first; UTF-8 also when out is a terminal and no --encoding is given) to
// FILE or out. With --escape-formulas a cell a spreadsheet would
// run as a formula gets a leading apostrophe (NeedsFormulaGuard).
// --unmatched writes the responses that matched nobody instead, as a CSV of
// the same form (ファイル,行,キー,候補, the files named as given); --ids
// writes only the table's ids, one per line, in UTF-8 with LF. --by COLUMN
// writes the answer progress per group of that roster column instead, as a
// CSV of the same form (グループ,人数,回答済み,未回答,回答率, then 合計);
// with --pending --ids --group VALUE, the pending ids of that group alone
// (GroupedTable). A FILE whose name ends in ".xlsx", or --format xlsx,
// receives the table as an Excel workbook instead of CSV (SaveXlsxFile; a
// sheet named after the table). When CP932 lacked characters, err says how
// many became "?". The messages the window would show go to err, one line
// each, and so does the key column chosen, ids that several roster rows
// share, a merge in which no response matched anybody (with a key column
// named by --key-column, that it matched nobody), and last, unless --quiet,
// the summary of the status line (TallySummaryText). Exit status 0; 1
// when a file is refused or does not open, no column matches the roster, or
// the merge or the writing fails (nothing is written then); 2 on a usage
// error, also a --key-column that names no column, a --by or --group that
// names none (the accepted names listed), or when FILE exists and is one of
// the workbooks (checked before any is read).
// The messages are in the given language, and so is the count column's heading.
int RunTallyWithLocale(const std::vector<std::string>& args, const workbook::TextLocale& locale,
                       Language language, std::ostream& out, std::ostream& err, bool outIsTerminal = false);

// The tally subcommand: reads with the environment's text locale, speaks
// the language of its messages, and asks the system whether standard
// output is a terminal.
int RunTally(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillmere
