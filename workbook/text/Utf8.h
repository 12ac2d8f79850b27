#pragma once

#include <string>
#include <string_view>

namespace quillmere::workbook {

// UTF-16 to UTF-8. A surrogate without its partner becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
// The same, appended to out.
void AppendUtf8(std::u16string_view text, std::string& out);

// One code point (at most U+10FFFF) in UTF-8, appended to out.
void AppendCodePoint(char32_t c, std::string& out);

// UTF-8 to UTF-16. Each byte that does not begin a well-formed sequence
// (overlong forms, encoded surrogates and values past U+10FFFF included)
// becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);
// The same, and sets wellFormed to whether every byte belonged to a
// well-formed sequence, that is whether no U+FFFD had to be put in.
std::u16string Utf16FromUtf8(std::string_view text, bool& wellFormed);

}  // namespace quillmere::workbook
