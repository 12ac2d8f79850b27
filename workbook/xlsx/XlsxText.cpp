#include "XlsxText.h"

namespace quillmere::workbook {

namespace {

constexpr std::size_t kKeptScratch = 1 << 16;

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

void AppendUtf16(std::string_view utf8, std::u16string& out) {
    // A UTF-8 byte never makes more than one UTF-16 unit (four bytes make
    // two), so the room is made once and written through a pointer.
    const std::size_t before = out.size();
    out.resize(before + utf8.size());
    char16_t* w = out.data() + before;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            *w++ = static_cast<char16_t>(c);
            ++p;
            continue;
        }
        // Kana and kanji: three bytes, the usual case after ASCII.
        if ((c & 0xF0) == 0xE0 && end - p > 2 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            const char32_t cp3 = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            *w++ = cp3 >= 0xD800 && cp3 <= 0xDFFF ? u'\uFFFD' : static_cast<char16_t>(cp3);
            p += cp3 >= 0xD800 && cp3 <= 0xDFFF ? 1 : 3;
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
            *w++ = u'\uFFFD';
            ++p;
            continue;
        }
        if (end - p <= extra) {
            *w++ = u'\uFFFD';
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
            *w++ = u'\uFFFD';
            ++p;
            continue;
        }
        p += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *w++ = static_cast<char16_t>(cp);
        }
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
}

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
    AppendUtf16(utf8, out);
    // An escape needs an underscore, and the UTF-8 is quicker to search.
    if (utf8.find('_') != std::string_view::npos) DecodeXstring(out, from);
}

std::u16string XstringText(std::string_view utf8) {
    // Decoded in a reused buffer and copied out at its exact length: a text
    // kept for the life of a sheet should not keep the room its UTF-8 took.
    thread_local std::u16string scratch;
    scratch.clear();
    AppendXstringText(utf8, scratch);
    std::u16string text(scratch);
    if (scratch.capacity() > kKeptScratch) std::u16string().swap(scratch);  // no lasting hold of a huge text
    return text;
}

}  // namespace quillmere::workbook
