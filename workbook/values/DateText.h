#pragma once

#include <string>

#include "workbook/text/TextLocale.h"

namespace quillmere::workbook {

// Appends the text of an OLE Automation date in the locale's forms, as the
// platform writes a date value: the short date; when the time of day is not
// midnight, a space and the time in the long time form; the time alone when
// the day part is zero (30 December 1899). The time of day is rounded to the
// nearest second first, so 23:59:59.6 is midnight of the next day. Answers
// false, appending nothing, outside the dates OLE Automation holds (1 January
// 100 to 31 December 9999) and for NaN.
bool AppendDateText(double oleDate, const TextLocale& locale, std::u16string& out);

}  // namespace quillmere::workbook
