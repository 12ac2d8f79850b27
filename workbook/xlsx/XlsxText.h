#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "unicode/Utf8.h"

namespace quillmere::workbook {

// Decodes the _xHHHH_ escapes of an ST_Xstring (ECMA-376 Part 1, 22.9.2.19)
// in place, in the size units at text: _x000D_ is a carriage return;
// _x005F_ escapes the underscore. Answers how many units the decoded text
// keeps.
std::size_t DecodeXstringAt(char16_t* text, std::size_t size);

// The same in a string, from unit `from` on.
template <typename String>
void DecodeXstring(String& text, std::size_t from = 0) {
    text.resize(from + DecodeXstringAt(text.data() + from, text.size() - from));
}

// Appends the text of a string item to out: UTF-8 to UTF-16 (AppendUtf16FromUtf8),
// escapes decoded.
template <typename String>
void AppendXstringText(std::string_view utf8, String& out) {
    const std::size_t from = out.size();
    AppendUtf16FromUtf8(utf8, out);
    // An escape needs an underscore, and the UTF-8 is quicker to search.
    if (utf8.find('_') != std::string_view::npos) DecodeXstring(out, from);
}

}  // namespace quillmere::workbook
