#pragma once

#include "core/table/TallyTable.h"

namespace quillmere {

// A count as the messages write it, in groups of three digits:
// 17180917760 -> "17,180,917,760".
Text GroupedDigits(long long n);

}  // namespace quillmere
