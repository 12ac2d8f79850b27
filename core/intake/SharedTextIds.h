#pragma once

#include <cstddef>
#include <vector>

#include "core/table/TallyTable.h"
#include "workbook/SheetCells.h"

namespace quillmere {

// The pool id of each of one workbook's shared strings, taken in the first
// time a cell shows it: a survey repeats its few choices in thousands of
// cells, and each of those then costs a look-up in an array instead of
// hashing and comparing its text. A text that is not shared is taken in as
// it comes. Made for one open workbook and one table's pool; the ids are
// good for every table that shares that pool.
class SharedTextIds {
public:
    SharedTextIds(TallyTable& table, const workbook::SheetCells& sheet);

    // The id of a text the sheet visited (never empty).
    TextId IdOf(const workbook::CellText& text) {
        if (text.Shared >= ids_.size()) return table_.InternText(text.Text);
        TextId& id = ids_[text.Shared];
        if (id == 0) {
            LookAhead(text.Shared);
            id = table_.InternText(text.Text);
        }
        return id;
    }

private:
    // A workbook saved by Excel lists its shared strings in the order cells
    // first show them, so the strings after one met for the first time are
    // the next to be met: where the pool would look each of them up is
    // asked into the cache that far ahead, every string once.
    static constexpr std::size_t kStringsAhead = 32;
    void LookAhead(std::size_t shared) {
        const std::size_t end = std::min(shared + kStringsAhead, ids_.size());
        for (std::size_t k = std::max(shared + 1, lookedAhead_); k < end; ++k)
            table_.PrefetchIntern(sheet_.SharedText(k));
        lookedAhead_ = std::max(lookedAhead_, end);
    }

    TallyTable& table_;
    const workbook::SheetCells& sheet_;
    std::size_t lookedAhead_ = 0;  // the strings below it have been looked ahead at
    platform::LargeVector<TextId>
        ids_;  // by shared-string index; 0 until first seen (no shared text is empty)
};

}  // namespace quillmere
