#include "XlsxXstring.h"

namespace quillmere {

namespace {

constexpr std::size_t kMostBytesPerUnit = 7;  // "_xHHHH_"

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether the underscore at i begins what a reader would take for an escape.
bool StartsEscape(std::u16string_view text, std::size_t i) {
    if (i + 6 >= text.size() || text[i + 1] != u'x' || text[i + 6] != u'_') return false;
    for (std::size_t k = i + 2; k < i + 6; ++k)
        if (!IsHexDigit(text[k])) return false;
    return true;
}

// The one walk over a text that both measuring and writing take, so that
// the two always agree. With Write the bytes go to w, which has room for
// kMostBytesPerUnit bytes a unit. Answers how many bytes the text makes.
template <bool Write>
std::size_t Encode(std::u16string_view text, char* w) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::size_t n = 0;
    const auto put = [&n, w](char c) {
        if constexpr (Write) w[n] = c;
        ++n;
    };
    const auto putText = [&put](std::string_view bytes) {
        for (char c : bytes) put(c);
    };
    const auto putEscape = [&put](char32_t c) {
        put('_');
        put('x');
        for (int shift = 12; shift >= 0; shift -= 4) put(kHex[(c >> shift) & 0xF]);
        put('_');
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            // Most of ASCII needs nothing: one comparison for it.
            if (c > u'>' && c != u'_') {
                put(static_cast<char>(c));
            } else if (c == u'&') {
                putText("&amp;");
            } else if (c == u'<') {
                putText("&lt;");
            } else if (c == u'>') {
                putText("&gt;");
            } else if (c == u'"') {
                putText("&quot;");
            } else if ((c < 0x20 && c != u'\t' && c != u'\n') || (c == u'_' && StartsEscape(text, i))) {
                putEscape(c);
            } else {
                put(static_cast<char>(c));
            }
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate has no UTF-8 form
        } else if (c == 0xFFFE || c == 0xFFFF) {
            putEscape(c);
            continue;
        }
        if (c < 0x800) {
            put(static_cast<char>(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            put(static_cast<char>(0xE0 | (c >> 12)));
            put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        } else {
            put(static_cast<char>(0xF0 | (c >> 18)));
            put(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        }
        put(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return n;
}

}  // namespace

void AppendXlsxXstring(std::u16string_view text, std::string& out) {
    const std::size_t before = out.size();
    out.resize(before + kMostBytesPerUnit * text.size());
    out.resize(before + Encode<true>(text, out.data() + before));
}

std::size_t XlsxXstringSize(std::u16string_view text) { return Encode<false>(text, nullptr); }

}  // namespace quillmere
