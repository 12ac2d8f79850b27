#pragma once

#include <optional>
#include <string>

#include "CellValue.h"
#include "workbook/text/TextLocale.h"

namespace quillmere::workbook {

// Appends the text of a cell value in the locale's forms: empty for empty, a
// text as it stands, a number by AppendNumberText, "True" or "False", a date
// by AppendDateText, a currency amount as "-" when negative, the integer
// digits, and when there is a fraction the decimal separator and up to four
// fraction digits without trailing zeros. Answers false, appending nothing,
// for errors and nulls, which have no text, and for a number or date that
// has none (NaN, a date beyond the year 9999).
bool AppendCellValueText(const CellValue& value, const TextLocale& locale, std::u16string& out);

// The same as a text of its own; nullopt where the conversion fails.
std::optional<std::u16string> CellValueText(const CellValue& value, const TextLocale& locale);

}  // namespace quillmere::workbook
