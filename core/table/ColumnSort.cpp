#include "ColumnSort.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace quillmere {

void SortRowsByColumn(TallyTable& table, int col) {
    const int first = TallyTable::FixedRows();
    const int count = table.RowCount() - first;
    if (count < 2) return;

    // std::u16string_view compares char16_t as unsigned code units, the
    // shorter text first when one is a prefix of the other: exactly the
    // order wanted. The views stay valid: sorting moves rows, not texts.
    std::vector<std::u16string_view> keys(count);
    for (int i = 0; i < count; ++i) keys[i] = table.Cell(first + i, col);
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    table.PermuteRows(first, order);
}

}  // namespace quillmere
