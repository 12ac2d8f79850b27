#include "NaturalOrder.h"

namespace quillmere {

namespace {

// The digit's value, or -1 for a character that is no digit.
int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'０' && c <= u'９') return c - u'０';
    return -1;
}

// The end of the run of digits that starts at i.
std::size_t DigitRunEnd(std::u16string_view text, std::size_t i) {
    while (i < text.size() && DigitValue(text[i]) >= 0) ++i;
    return i;
}

// Compares the numbers of two digit runs, of any length, without turning
// them into integers that could overflow.
int CompareNumbers(std::u16string_view a, std::u16string_view b) {
    while (!a.empty() && DigitValue(a.front()) == 0) a.remove_prefix(1);
    while (!b.empty() && DigitValue(b.front()) == 0) b.remove_prefix(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const int x = DigitValue(a[k]), y = DigitValue(b[k]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace

int CompareNatural(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (DigitValue(a[i]) >= 0 && DigitValue(b[j]) >= 0) {
            const std::size_t endA = DigitRunEnd(a, i), endB = DigitRunEnd(b, j);
            if (const int order = CompareNumbers(a.substr(i, endA - i), b.substr(j, endB - j)); order != 0)
                return order;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
            ++i;
            ++j;
        }
    }
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    // Equal as people read them: the code units decide.
    return a.compare(b);
}

}  // namespace quillmere
