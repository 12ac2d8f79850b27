#include "SharedTextIds.h"

#include <algorithm>

namespace quillmere {

namespace {
constexpr std::size_t kMostReserved = std::size_t{1} << 20;
}  // namespace

SharedTextIds::SharedTextIds(TallyTable& table, const workbook::SheetCells& sheet)
    : table_(table), sheet_(sheet), ids_(sheet.SharedTextCount(), 0) {
    // Nearly every shared string stands in some cell, and most of them in
    // the cells taken in. Bounded: a workbook may list strings no cell shows.
    table_.ReserveTexts(std::min<std::size_t>(ids_.size(), kMostReserved));
}

}  // namespace quillmere
