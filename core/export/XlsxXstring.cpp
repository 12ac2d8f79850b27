#include "XlsxXstring.h"

#include <algorithm>

#include "workbook/text/Utf8.h"

namespace quillmere {

namespace {

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The entity for a character XML reserves, or nothing.
std::string_view Entity(char16_t c) {
    switch (c) {
        case u'&':
            return "&amp;";
        case u'<':
            return "&lt;";
        case u'>':
            return "&gt;";
        case u'"':
            return "&quot;";
        default:
            return {};
    }
}

bool NeedsHexEscape(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    if (c < 0x20) return c != u'\t' && c != u'\n';
    if (c == 0xFFFE || c == 0xFFFF) return true;
    return c == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_' &&
           std::all_of(text.begin() + i + 2, text.begin() + i + 6, IsHexDigit);
}

}  // namespace

void AppendXlsxXstring(std::u16string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Most characters need nothing: the test is one comparison for them.
        if (c > u'>' && c != u'_' && c < 0xFFFE) continue;
        const std::string_view entity = Entity(c);
        const bool hex = entity.empty() && NeedsHexEscape(text, i);
        if (entity.empty() && !hex) continue;
        workbook::AppendUtf8(text.substr(from, i - from), out);
        if (hex) {
            out += "_x";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
            out += '_';
        } else {
            out += entity;
        }
        from = i + 1;
    }
    workbook::AppendUtf8(text.substr(from), out);
}

}  // namespace quillmere
