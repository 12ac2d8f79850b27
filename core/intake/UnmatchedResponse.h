#pragma once

#include <vector>

#include "core/messages/Language.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// A response row whose key matched no member: kept so that the user can see
// what counted for nobody and why.
struct UnmatchedResponse {
    Text FileName;     // as the command's caller named the file to the user
    int SheetRow = 0;  // the row's number on the sheet, from 1
    Text Key;          // as the merge read it, never empty
    Text Suggestion;   // the id the key probably meant (KeySuggestions); empty for none
};

// The list as a table of four columns for the CSV writer: the heading row
// "ファイル", "行", "キー", "候補" (UnmatchedHeadings in language), then one
// row per entry in list order, the sheet row as decimal text.
TallyTable UnmatchedTable(const std::vector<UnmatchedResponse>& unmatched, Language language);

}  // namespace quillmere
