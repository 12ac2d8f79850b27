#include "XlsxText.h"

#include "unicode/Utf8.h"

namespace quillmere::workbook {

namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

void DecodeXstring(std::u16string& text, std::size_t from) {
    if (text.find(u"_x", from) == std::u16string::npos) return;
    std::size_t out = from;
    for (std::size_t i = from; i < text.size();) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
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
                i += 7;
                continue;
            }
        }
        text[out++] = text[i++];
    }
    text.resize(out);
}

void AppendXstringText(std::string_view utf8, std::u16string& out) {
    const std::size_t from = out.size();
    AppendUtf16FromUtf8(utf8, out);
    // An escape needs an underscore, and the UTF-8 is quicker to search.
    if (utf8.find('_') != std::string_view::npos) DecodeXstring(out, from);
}

}  // namespace quillmere::workbook
