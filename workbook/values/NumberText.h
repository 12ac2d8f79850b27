#pragma once

#include <string>
#include <string_view>

namespace quillmere::workbook {

// Appends the text of a number in the general format with 15 significant
// digits, the form a spreadsheet's numbers take when they become text: the
// number is first rounded to 18 significant digits, then to 15 by its 16th
// digit; trailing zeros go; scientific form ("1.5E-7", "1E15") when the
// decimal exponent is above 15 or below -3 places; no digit grouping; "-"
// in front of a negative number. decimalSeparator stands between integer and
// fraction digits. Answers false, appending nothing, for NaN and infinities,
// which no cell holds.
bool AppendNumberText(double value, std::u16string_view decimalSeparator, std::u16string& out);

}  // namespace quillmere::workbook
