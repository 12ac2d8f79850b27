#include "SheetNameMatch.h"

#include <locale.h>
#include <wctype.h>

namespace quillmere::workbook {

namespace {

// The C library's Unicode case tables, from its built-in UTF-8 locale;
// without it (a C library that lacks one) only ASCII letters fold.
locale_t CaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

char32_t Upper(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 32 : c;
    const locale_t locale = CaseLocale();
    if (!locale) return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

// The code point at i, stepping over it; a lone surrogate stands for itself.
char32_t Next(std::u16string_view s, std::size_t& i) {
    const char32_t c = s[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF)
        return 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
    return c;
}

}  // namespace

bool SheetNamesEqual(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = Next(a, i), y = Next(b, j);
        if (x != y && Upper(x) != Upper(y)) return false;
    }
    return i == a.size() && j == b.size();
}

}  // namespace quillmere::workbook
