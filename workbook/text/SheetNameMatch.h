#pragma once

#include <string_view>

namespace quillmere::workbook {

// True when two sheet names are the same without regard to case, as the
// spreadsheet compares them: letters of every script match their other case
// ("sheet1" and "SHEET1", full-width "ｆｏｒｍ１" and "ＦＯＲＭ１", Greek,
// Cyrillic, letters beyond the BMP). Each character is compared by its
// simple upper-case mapping, so one letter never matches two ("ß" is not
// "SS").
bool SheetNamesEqual(std::u16string_view a, std::u16string_view b);

}  // namespace quillmere::workbook
