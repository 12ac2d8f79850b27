#pragma once

#include <string_view>

#include "SheetData.h"

namespace quillmere::workbook {

// The kind of a built-in number format (ECMA-376 18.8.30, MS-XLS 2.4.126):
// date and time formats 14-22, 27-36, 45-47, 50-58; currency 5-8, 42, 44.
FormatKind ClassifyBuiltinFormat(int id);

// The kind of a format code. Date when, outside quoted text, backslash
// escapes and bracketed sections (elapsed [h], [m], [s] excepted), the code
// holds y, m, d, h, s or the era codes g, e (E+ and E- are exponents, and
// "General" holds no date letters). Otherwise currency when it holds a
// currency sign outside quoted text (an escaped one counts) or a [$sym-...]
// token with a symbol. The date test comes first.
FormatKind ClassifyFormatCode(std::u16string_view code);

}  // namespace quillmere::workbook
