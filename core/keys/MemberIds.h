#pragma once

#include "core/table/TallyTable.h"

namespace quillmere {

// The ids (column 1) of the table's data rows in table order, leaving out
// empty ones: a row without an id reaches nobody.
TextList MemberIds(const TallyTable& table);

// How many distinct non-empty ids more than one data row of the table carries.
int CountDuplicateIds(const TallyTable& table);

}  // namespace quillmere
