#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quillmere::workbook {

namespace {

// The text is built in ASCII with '.' standing for the separator, then
// widened into out in one append: no heap use besides out's own.
void Widen(const char* begin, const char* end, std::u16string_view separator, std::u16string& out) {
    char16_t wide[64];
    std::size_t n = 0;
    for (const char* p = begin; p != end; ++p) {
        if (*p != '.') {
            wide[n++] = static_cast<char16_t>(*p);
        } else if (separator.size() == 1) {
            wide[n++] = separator[0];
        } else {  // a separator of another length: rare, no need to be quick
            out.append(wide, n);
            out.append(separator);
            n = 0;
        }
    }
    out.append(wide, n);
}

}  // namespace

bool AppendNumberText(double value, std::u16string_view decimalSeparator, std::u16string& out) {
    if (!std::isfinite(value)) return false;
    if (value == 0) {
        out.push_back(u'0');
        return true;
    }
    char text[48];
    char* p = text;
    if (std::signbit(value)) *p++ = '-';
    const double magnitude = std::fabs(value);

    // Whole numbers below 10^15 have at most 15 digits: they are their own text.
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        p = std::to_chars(p, text + sizeof text, static_cast<std::int64_t>(magnitude)).ptr;
        Widen(text, p, decimalSeparator, out);
        return true;
    }

    // Stage one: the nearest value of 18 significant digits, d.ddd...e±x.
    char scientific[40];
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                      std::chars_format::scientific, 17);
    char digits[18];
    digits[0] = scientific[0];
    for (int i = 1; i < 18; ++i) digits[i] = scientific[i + 1];  // skip the '.'
    const char* exponentText = scientific + 20;                  // after "e"
    if (*exponentText == '+') ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, result.ptr, exponent);
    int e = exponent + 1;  // magnitude = 0.d1 d2 ... x 10^e

    // Stage two: 15 digits, rounded up by the 16th.
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {  // carried out of the first digit: 1000...
            digits[0] = '1';
            ++e;
        }
    }
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;

    if (e > 15 || e < -3) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            for (int i = 1; i < count; ++i) *p++ = digits[i];
        }
        *p++ = 'E';
        p = std::to_chars(p, text + sizeof text, e - 1).ptr;  // "-" only when negative
    } else if (e <= 0) {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -e; ++i) *p++ = '0';
        for (int i = 0; i < count; ++i) *p++ = digits[i];
    } else {
        for (int i = 0; i < e; ++i) *p++ = i < count ? digits[i] : '0';
        if (count > e) {
            *p++ = '.';
            for (int i = e; i < count; ++i) *p++ = digits[i];
        }
    }
    Widen(text, p, decimalSeparator, out);
    return true;
}

}  // namespace quillmere::workbook
