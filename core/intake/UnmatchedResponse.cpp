/*
 * Lays the unmatched responses out as a table of texts, the headings in row 0 and the entries
 * below in list order, so that an empty list still gives the heading row.
 */
#include "UnmatchedResponse.h"

#include "core/messages/Messages.h"
#include "unicode/Utf8.h"

namespace quillmere {

TallyTable UnmatchedTable(const std::vector<UnmatchedResponse>& unmatched, Language language) {
    TallyTable table;
    table.SetColCount(4);
    table.SetRowCount(static_cast<int>(unmatched.size()) + 1);
    table.Assign(0, UnmatchedHeadings(language));
    int row = 1;
    for (const UnmatchedResponse& entry : unmatched) {
        table.Assign(row++, TextList{entry.FileName, Utf16FromUtf8(std::to_string(entry.SheetRow)), entry.Key,
                                     entry.Suggestion});
    }
    return table;
}

}  // namespace quillmere
