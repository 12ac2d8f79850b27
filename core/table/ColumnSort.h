#pragma once

#include "core/table/TallyTable.h"

namespace quillmere {

// Sorts rows 1 .. RowCount - 1 into the stable ascending order of their texts
// in column col, compared as UTF-16 code units. The heading row stays in
// place. Rows move whole, with every text they hold in the store.
void SortRowsByColumn(TallyTable& table, int col);

}  // namespace quillmere
