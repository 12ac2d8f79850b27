/*
 * Converts text between UTF-16 and UTF-8, replacing what is malformed with U+FFFD instead of
 * failing. Both directions go through a code point: surrogate pairs are joined before encoding and
 * split again after decoding. Only the decoder reports, through wellFormed, that it replaced
 * something.
 */
#include "Utf8.h"

#include <cstdint>

namespace quillmere::workbook {

// Expects a code point up to 0x10FFFF that is no surrogate, and does not check it. U+20AC takes
// the three-byte branch and gives E2 82 AC.
void AppendCodePoint(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

void AppendUtf16(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give
        // DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    AppendUtf8(text, out);
    return out;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form.
            c = 0xFFFD;
        }
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else
            AppendCodePoint(c, out);
    }
}

std::u16string Utf16FromUtf8(std::string_view text) {
    bool wellFormed = true;
    return Utf16FromUtf8(text, wellFormed);
}

std::u16string Utf16FromUtf8(std::string_view text, bool& wellFormed) {
    wellFormed = true;
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes, four bytes giving two
    // units and a malformed byte one.
    out.reserve(text.size());
    const auto byteAt = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t lead = byteAt(i);
        int length = 0;
        char32_t c = 0, minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        }
        // length is still 0 for bytes that cannot lead, 80 to C1 and F5 to FF. The size test keeps
        // byteAt inside text when a sequence is cut off.
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const std::uint8_t b = byteAt(i + k);
            if ((b & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (b & 0x3F);
        }
        // minimum refuses overlong forms: E0 80 AF decodes to 0x2F, below 0x800.
        if (ok && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            wellFormed = false;
            out.push_back(u'\uFFFD');
            // Steps over one byte only, so that a valid character right after a broken sequence
            // survives: E3 81 41 gives two U+FFFD and then A.
            ++i;
            continue;
        }
        AppendUtf16(c, out);
        i += length;
    }
    return out;
}

}  // namespace quillmere::workbook
