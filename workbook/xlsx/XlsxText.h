#pragma once

#include <string>
#include <string_view>

namespace quillmere::workbook {

// Decodes the _xHHHH_ escapes of an ST_Xstring (ECMA-376 Part 1, 22.9.2.19)
// in place, in text from unit `from` on: _x000D_ is a carriage return;
// _x005F_ escapes the underscore.
void DecodeXstring(std::u16string& text, std::size_t from = 0);

// Appends the text of a string item to out: UTF-8 to UTF-16 (AppendUtf16FromUtf8),
// escapes decoded.
void AppendXstringText(std::string_view utf8, std::u16string& out);

// The text of a string item: UTF-8 to UTF-16, escapes decoded.
std::u16string XstringText(std::string_view utf8);

}  // namespace quillmere::workbook
