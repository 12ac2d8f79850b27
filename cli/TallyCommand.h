#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/text/TextLocale.h"

namespace quillmere {

inline constexpr std::string_view kTallyUsage =
    "quillmere-cli tally [--pending] [--encoding cp932|utf-8] [--escape-formulas] [-o FILE] ROSTER "
    "[RESPONSES ...]";

// Loads ROSTER and merges each RESPONSES in order through the same commands
// as the window, adding to the data merged so far, then writes the
// all-members table (the pending table with --pending) as the save command's
// CSV (CP932 unless --encoding utf-8, which writes the byte-order mark
// first) to FILE or out. With --escape-formulas a cell a spreadsheet would
// run as a formula gets a leading apostrophe (NeedsFormulaGuard). The
// messages the window would show go to err, one line each. Exit status 0; 1
// when a file is refused or does not open, or the merge or the writing fails
// (nothing is written then); 2 on a usage error, also when FILE exists and is
// one of the workbooks (checked before any is read).
int RunTallyWithLocale(const std::vector<std::string>& args, const workbook::TextLocale& locale,
                       std::ostream& out, std::ostream& err);

// The tally subcommand: reads with the environment's text locale.
int RunTally(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillmere
