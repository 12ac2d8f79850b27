/*
 * Joins the ids of column 1 below the heading into one text, a line per row, empty ids included.
 * Line breaks within an id become spaces, so lines and rows stay in step.
 */
#include "IdLines.h"

namespace quillmere {

IdLines JoinIds(const TallyTable& table) {
    IdLines ids;
    for (int r = TallyTable::FixedRows(); r < table.RowCount(); ++r) {
        const std::u16string_view id = table.Cell(r, 1);
        bool broken = false;
        for (size_t k = 0; k < id.size(); ++k) {
            const char16_t c = id[k];
            if (c != u'\r' && c != u'\n') {
                ids.Lines += c;
                continue;
            }
            broken = true;
            ids.Lines += u' ';
            // A CR LF pair counts as one break and leaves a single space, not two.
            if (c == u'\r' && k + 1 < id.size() && id[k + 1] == u'\n') ++k;
        }
        ids.Lines += u'\n';
        ++ids.Ids;
        if (broken) ++ids.IdsWithLineBreaks;
    }
    return ids;
}

}  // namespace quillmere
