/*
 * Lays out the unmatched responses as a table, one row each in their given order below a heading
 * row.
 */
#include "UnmatchedResponse.h"

#include "workbook/text/Utf8.h"

namespace quillmere {

TallyTable UnmatchedTable(const std::vector<UnmatchedResponse>& unmatched) {
    TallyTable table;
    // Must precede the Assign calls: a new table has one column, and Assign drops items beyond
    // ColCount.
    table.SetColCount(4);
    table.SetRowCount(static_cast<int>(unmatched.size()) + 1);
    table.Assign(0, TextList{u"ファイル", u"行", u"キー", u"候補"});
    int row = 1;
    for (const UnmatchedResponse& entry : unmatched) {
        table.Assign(row++, TextList{entry.FileName, workbook::Utf16FromUtf8(std::to_string(entry.SheetRow)),
                                     entry.Key, entry.Suggestion});
    }
    return table;
}

}  // namespace quillmere
