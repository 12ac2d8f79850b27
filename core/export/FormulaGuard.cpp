/*
 * Tells cells that a spreadsheet could run as formulas from harmless signed numbers. The first
 * character picks the candidates, and a left-to-right scan then lets plain numbers through.
 */
#include "FormulaGuard.h"

namespace quillmere {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Moves at past a run of ASCII digits; answers how many there were.
size_t SkipDigits(std::u16string_view text, size_t& at) {
    const size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - start;
}

bool IsPlainNumber(std::u16string_view text) {
    size_t at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
    size_t digits = SkipDigits(text, at);
    if (at < text.size() && text[at] == u'.') {
        ++at;
        // Digits on both sides of the point are summed, so "+.5" and "-5." pass while "-." has
        // none and fails.
        digits += SkipDigits(text, at);
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
        if (SkipDigits(text, at) == 0) return false;
    }
    // Anything left over disqualifies the text: "+81 90" stops at the space, index 3 of 6.
    return at == text.size();
}

}  // namespace

bool NeedsFormulaGuard(std::u16string_view cell) {
    if (cell.empty()) return false;
    switch (cell.front()) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'\t':
        case u'\r':
            return !IsPlainNumber(cell);
        default:
            return false;
    }
}

}  // namespace quillmere
