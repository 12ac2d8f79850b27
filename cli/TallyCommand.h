#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "workbook/TextLocale.h"

namespace quillmere {

// quillmere-cli tally [--pending] [--encoding cp932|utf-8] [-o FILE] ROSTER [RESPONSES ...]
//
// Loads ROSTER and merges each RESPONSES in order through the same commands
// as the window, adding to the data merged so far, then writes the
// all-members table (the pending table with --pending) as the save command's
// CSV to FILE or out. The messages the window would show go to err, one line
// each. Exit status 0; 1 when a file is refused or does not open (nothing is
// written); 2 for a usage error.
int RunTally(const std::vector<std::string>& args, const workbook::TextLocale& locale, std::ostream& out,
             std::ostream& err);

// The usage line of the subcommand.
const char* TallyUsage();

}  // namespace quillmere
