#pragma once

#include <vector>

#include "core/table/TallyTable.h"

namespace quillmere {

// Column widths of a workbook in Excel's unit, the width of one digit.
inline constexpr double kMinXlsxColumnWidth = 4;
// Wider columns push the rest of the table off the screen; a longer text is
// still there whole, and shows in the formula bar.
inline constexpr double kMaxXlsxColumnWidth = 60;

// The width of each column of table, from column 0, sized to its contents:
// its widest line of text, where an East Asian wide or full-width character
// counts as two digits and any other character as one, plus one digit of
// margin. The heading gets two more for the autofilter's button. Each width
// lies within kMinXlsxColumnWidth .. kMaxXlsxColumnWidth.
std::vector<double> XlsxColumnWidths(const TallyTable& table);

}  // namespace quillmere
