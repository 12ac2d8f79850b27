/*
 * Deletes one pending row by flagging it; the heading row or an index out of range changes
 * nothing.
 */
#include "RemovePendingRow.h"

#include <vector>

namespace quillmere {

void RemovePendingRow(TallyTable& pending, int k) {
    if (k < 1 || k >= pending.RowCount()) return;
    std::vector<bool> remove(k + 1);
    remove[k] = true;
    pending.RemoveStoredRows(remove);
    pending.SetRowCount(pending.RowCount() - 1);
}

}  // namespace quillmere
