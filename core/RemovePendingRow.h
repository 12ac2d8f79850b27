#pragma once

#include "TallyTable.h"

namespace quillmere {

// Takes data row k (>= 1) out of the pending table: every later row moves up
// by one, whole, with every text it holds beyond ColCount, and RowCount drops
// by one. The heading row stays the fixed row.
void RemovePendingRow(TallyTable& pending, int k);

}  // namespace quillmere
