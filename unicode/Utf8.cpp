#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace quillmere {

namespace {

// What begins at one byte of UTF-8 that is not ASCII.
struct Sequence {
    int Length = 0;  // of the well-formed sequence there; 0 when it is not one
    char32_t CodePoint = 0;
    int Ill = 1;            // when not: the bytes of its maximal ill-formed part
    bool CutShort = false;  // when not: that part is a good start the end cut off
};

// The only place that knows which bytes make a sequence: the second byte's
// range depends on the lead byte (it rules out overlong forms, surrogates
// and values past U+10FFFF), every later byte is 80 to BF.
inline Sequence SequenceAt(const unsigned char* p, const unsigned char* end) {
    Sequence s;
    const unsigned lead = *p;
    int length;
    unsigned low = 0x80, high = 0xBF;
    char32_t c;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // below: overlong
        if (lead == 0xED) high = 0x9F;  // above: surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // below: overlong
        if (lead == 0xF4) high = 0x8F;  // above: past U+10FFFF
    } else {
        return s;  // a continuation byte, C0, C1 or F5 to FF
    }
    for (int k = 1; k < length; ++k) {
        if (p + k == end) {
            s.Ill = k;
            s.CutShort = true;
            return s;
        }
        const unsigned b = p[k];
        if (b < low || b > high) {
            s.Ill = k;
            return s;
        }
        c = (c << 6) | (b & 0x3F);
        low = 0x80, high = 0xBF;
    }
    s.Length = length;
    s.CodePoint = c;
    return s;
}

// A three-byte sequence of the common kind, whole before end: lead E1 to EC
// or EE to EF (E0 and ED have narrower second bytes), two continuation
// bytes. Nearly every Japanese character is one; read without SequenceAt's
// general checks, with the same result.
inline bool PlainThreeBytes(const unsigned char* p, const unsigned char* end) {
    const unsigned lead = p[0];
    return end - p >= 3 && (lead & 0xF0) == 0xE0 && lead != 0xE0 && lead != 0xED && (p[1] & 0xC0) == 0x80 &&
           (p[2] & 0xC0) == 0x80;
}

// Whether the eight bytes at p are all ASCII.
inline bool EightAscii(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

// The same for 32 bytes, one test for four words: markup is nearly all ASCII.
inline bool ThirtyTwoAscii(const unsigned char* p) {
    std::uint64_t words[4];
    std::memcpy(words, p, sizeof words);
    return ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080u) == 0;
}

// One code point (at most U+10FFFF) in UTF-8 at w; the end of what was written.
char* WriteCodePoint(char32_t c, char* w) {
    if (c < 0x80) {
        *w++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *w++ = static_cast<char>(0xC0 | (c >> 6));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *w++ = static_cast<char>(0xE0 | (c >> 12));
        *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | (c >> 18));
        *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return w;
}

constexpr std::size_t kMostUtf8PerUnit = 3;

// UTF-16 to UTF-8 at w, which has room for kMostUtf8PerUnit bytes per
// unit; the end of what was written.
char* WriteUtf8(std::u16string_view text, char* w) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            *w++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        w = WriteCodePoint(c, w);
    }
    return w;
}

}  // namespace

void AppendCodePoint(char32_t c, std::string& out) {
    char bytes[4];
    out.append(bytes, WriteCodePoint(c, bytes));
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    AppendUtf8(text, out);
    return out;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
    // Written through a pointer into room for the longest outcome, then cut
    // to what was written: pushing byte by byte checks the room each time.
    const std::size_t before = out.size();
    out.resize(before + text.size() * kMostUtf8PerUnit);
    char* end = WriteUtf8(text, out.data() + before);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

char16_t* WriteUtf16FromUtf8(std::string_view utf8, char16_t* w, bool& wellFormed) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    wellFormed = true;
    while (p < end) {
        while (end - p >= 8 && EightAscii(p)) {
            for (int k = 0; k < 8; ++k) w[k] = p[k];
            w += 8, p += 8;
        }
        if (p == end) break;
        if (*p < 0x80) {
            *w++ = *p++;
            continue;
        }
        if (PlainThreeBytes(p, end)) {
            *w++ = static_cast<char16_t>((p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu));
            p += 3;
            continue;
        }
        const Sequence s = SequenceAt(p, end);
        if (s.Length == 0) {
            *w++ = u'\uFFFD';
            p += s.Ill;
            wellFormed = false;
            continue;
        }
        p += s.Length;
        if (s.CodePoint >= 0x10000) {
            const char32_t c = s.CodePoint - 0x10000;
            *w++ = static_cast<char16_t>(0xD800 + (c >> 10));
            *w++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            *w++ = static_cast<char16_t>(s.CodePoint);
        }
    }
    return w;
}

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    AppendUtf16FromUtf8(text, out);
    return out;
}

std::u16string Utf16FromUtf8(std::string_view text, bool& wellFormed) {
    std::u16string out;
    wellFormed = AppendUtf16FromUtf8(text, out);
    return out;
}

std::size_t WellFormedUtf8Prefix(std::string_view utf8, bool& cutShort) {
    cutShort = false;
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* p = begin;
    const auto* end = p + utf8.size();
    while (p < end) {
        while (end - p >= 32 && ThirtyTwoAscii(p)) p += 32;
        while (end - p >= 8 && EightAscii(p)) p += 8;
        if (p == end) break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        if (PlainThreeBytes(p, end)) {
            p += 3;
            continue;
        }
        const Sequence s = SequenceAt(p, end);
        if (s.Length == 0) {
            cutShort = s.CutShort;
            break;
        }
        p += s.Length;
    }
    return static_cast<std::size_t>(p - begin);
}

}  // namespace quillmere
