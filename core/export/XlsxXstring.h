#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere {

// Appends text to out in UTF-8 as an ST_Xstring holds it (ECMA-376 Part 1,
// 22.9.2.19), escaped for XML character data and attribute values alike, so
// that a reader gets back every UTF-16 unit it was given:
//  - "&", "<", ">" and '"' as XML's entities;
//  - the characters XML cannot carry as "_xHHHH_" (U+HHHH): the control
//    characters but tab and line feed (a carriage return would be read back
//    as a line feed), U+FFFE and U+FFFF;
//  - an underscore that would begin such an escape as "_x005F_", so that a
//    text that looks like one stays itself.
void AppendXlsxXstring(std::u16string_view text, std::string& out);

// How many bytes AppendXlsxXstring appends for text, counted without writing them.
std::size_t XlsxXstringSize(std::u16string_view text);

}  // namespace quillmere
