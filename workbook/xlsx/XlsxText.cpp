#include "XlsxText.h"

namespace quillmere::workbook {

namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

void AppendUtf16(std::string_view utf8, std::u16string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    // Most cell texts are mostly ASCII: copy runs of it without decoding.
    const auto* ascii = p;
    while (ascii < end && *ascii < 0x80) ++ascii;
    out.append(p, ascii);
    p = ascii;
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            out.push_back(static_cast<char16_t>(c));
            ++p;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(u'\uFFFD');
            ++p;
            continue;
        }
        if (end - p <= extra) {
            out.push_back(u'\uFFFD');
            break;
        }
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80) {
                good = false;
                break;
            }
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if (!good || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            ++p;
            continue;
        }
        p += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

void DecodeXstring(std::u16string& text) {
    if (text.find(u"_x") == std::u16string::npos) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size();) {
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

std::u16string XstringText(std::string_view utf8) {
    std::u16string text;
    AppendUtf16(utf8, text);
    DecodeXstring(text);
    return text;
}

}  // namespace quillmere::workbook
