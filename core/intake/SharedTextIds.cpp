#include "SharedTextIds.h"

namespace quillmere {

SharedTextIds::SharedTextIds(TallyTable& table, const workbook::SheetCells& sheet)
    : table_(table), ids_(sheet.SharedTextCount(), 0) {}

}  // namespace quillmere
