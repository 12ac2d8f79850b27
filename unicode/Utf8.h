#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere {

// UTF-8 as the program takes it, one set of rules for every place that
// decodes (the Unicode Standard, 3.9, table 3-7): the shortest form only, no
// encoded surrogates, nothing above U+10FFFF; C0, C1 and F5 to FF never
// begin a sequence. Two byte-different texts therefore never decode to the
// same text, and no NUL hides in an overlong form.

// UTF-16 to UTF-8. A surrogate without its partner becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
// The same, appended to out.
void AppendUtf8(std::u16string_view text, std::string& out);

// One code point (at most U+10FFFF) in UTF-8, appended to out.
void AppendCodePoint(char32_t c, std::string& out);

// Writes the UTF-16 form of utf8 at out, which has room for utf8.size()
// units (a byte never makes more than one unit: four bytes make two, an
// ill-formed part of one byte or more one U+FFFD), and answers the end of
// what was written. Each maximal ill-formed part (a lead byte with the
// continuation bytes that still fit it, or a byte that fits nothing) becomes
// one U+FFFD; wellFormed tells whether none had to be put in.
char16_t* WriteUtf16FromUtf8(std::string_view utf8, char16_t* out, bool& wellFormed);

// The same appended to a string of UTF-16 units (std::u16string or one with
// another allocator); answers wellFormed.
template <typename String>
bool AppendUtf16FromUtf8(std::string_view utf8, String& out) {
    // The room is made once and written through a pointer.
    const std::size_t before = out.size();
    out.resize(before + utf8.size());
    bool wellFormed = true;
    char16_t* end = WriteUtf16FromUtf8(utf8, out.data() + before, wellFormed);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return wellFormed;
}

// UTF-8 to UTF-16 by the rules above.
std::u16string Utf16FromUtf8(std::string_view text);
// The same, and sets wellFormed to what AppendUtf16FromUtf8 answers.
std::u16string Utf16FromUtf8(std::string_view text, bool& wellFormed);

// The length of the longest beginning of utf8 made of whole well-formed
// sequences. cutShort tells whether the rest is the start of a well-formed
// sequence that only the end of utf8 cut off, which more bytes may complete.
std::size_t WellFormedUtf8Prefix(std::string_view utf8, bool& cutShort);

}  // namespace quillmere
