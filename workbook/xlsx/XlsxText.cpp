/*
 * Decodes escaped characters within the buffer that holds them. Reading runs at i and writing at
 * out, which never passes i because an escape shrinks from seven units to one.
 */
#include "XlsxText.h"

#include <string_view>

namespace quillmere::workbook {

namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

std::size_t DecodeXstringAt(char16_t* text, std::size_t size) {
    if (std::u16string_view(text, size).find(u"_x") == std::u16string_view::npos) return size;
    std::size_t out = 0;
    for (std::size_t i = 0; i < size;) {
        // The closing underscore at i + 6 must lie inside the text.
        if (text[i] == u'_' && i + 6 < size && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int value = 0;
            bool hex = true;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const int h = HexValue(text[k]);
                if (h < 0) {
                    hex = false;
                    break;
                }
                value = value * 16 + h;
            }
            if (hex) {
                text[out++] = static_cast<char16_t>(value);
                // Decoded units are not read again: _x005F_x000D_ becomes the literal text
                // _x000D_, not a carriage return.
                i += 7;
                continue;
            }
        }
        text[out++] = text[i++];
    }
    return out;
}

}  // namespace quillmere::workbook
