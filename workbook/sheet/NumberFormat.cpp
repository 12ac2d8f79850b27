/*
 * Sorts number formats into date, currency or other, by id ranges for the built-in ones and by one
 * left-to-right scan for a format code. The scan steps over literals, padding and bracketed
 * sections and returns at the first date part it meets. A currency sign is only remembered, since
 * a date part may still follow and outranks it.
 */
#include "NumberFormat.h"

namespace quillmere::workbook {

namespace {

bool IsCurrencySign(char16_t c) { return c == u'$' || c == u'¥' || c == u'￥' || c == u'€' || c == u'£'; }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// i must not lie past the end of code, or the unsigned subtraction wraps.
bool StartsWithGeneral(std::u16string_view code, size_t i) {
    constexpr std::u16string_view kGeneral = u"general";
    if (code.size() - i < kGeneral.size()) return false;
    for (size_t k = 0; k < kGeneral.size(); ++k)
        if (Lower(code[i + k]) != kGeneral[k]) return false;
    return true;
}

// [h], [hh], [mm], [ss]...: an elapsed-time section, which is a date part.
bool IsElapsedSection(std::u16string_view inner) {
    if (inner.empty()) return false;
    const char16_t first = Lower(inner[0]);
    if (first != u'h' && first != u'm' && first != u's') return false;
    // [hh] passes, while [h:mm] fails at the colon.
    for (char16_t c : inner)
        if (Lower(c) != first) return false;
    return true;
}

// [$sym-lcid] or [$sym]: a locale token, currency when sym is not empty.
bool IsCurrencyToken(std::u16string_view inner) {
    if (inner.empty() || inner[0] != u'$') return false;
    const size_t dash = inner.find(u'-');
    // The 1 taken off is the $ itself: [$€-407] has its dash at 2, a symbol of length 1; [$-411]
    // has it at 1, so length 0 and no currency.
    const size_t symbolLength = (dash == std::u16string_view::npos ? inner.size() : dash) - 1;
    return symbolLength > 0;
}

}  // namespace

FormatKind ClassifyBuiltinFormat(int id) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return FormatKind::Date;
    if ((id >= 5 && id <= 8) || id == 42 || id == 44) return FormatKind::Currency;
    return FormatKind::Other;
}

FormatKind ClassifyFormatCode(std::u16string_view code) {
    bool currency = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char16_t c = code[i];
        switch (c) {
            case u'"': {  // quoted literal text
                const size_t close = code.find(u'"', i + 1);
                // An unclosed quote makes the rest literal, so what was seen so far decides.
                if (close == std::u16string_view::npos)
                    return currency ? FormatKind::Currency : FormatKind::Other;
                i = close;
                continue;
            }
            case u'\\':  // escaped literal; Japanese Excel writes \¥ for the yen sign
                if (i + 1 < code.size() && IsCurrencySign(code[i + 1])) currency = true;
                // Steps over the escaped character, so that \d is not taken for a day.
                ++i;
                continue;
            case u'_':  // padding the width of the next character
            case u'*':  // fill with the next character
                ++i;
                continue;
            case u'[': {
                const size_t close = code.find(u']', i + 1);
                // Without a closing bracket the section runs to the end of the code.
                const std::u16string_view inner = code.substr(
                    i + 1, close == std::u16string_view::npos ? std::u16string_view::npos : close - i - 1);
                if (IsElapsedSection(inner)) return FormatKind::Date;
                if (IsCurrencyToken(inner)) currency = true;
                if (close == std::u16string_view::npos)
                    return currency ? FormatKind::Currency : FormatKind::Other;
                i = close;
                continue;
            }
            default:
                break;
        }
        if (IsCurrencySign(c)) {
            currency = true;
            continue;
        }
        const char16_t l = Lower(c);
        if (l == u'g' && StartsWithGeneral(code, i)) {
            // Six here and one from the loop pass all seven letters; otherwise the g would count
            // as an era code.
            i += 6;
            continue;
        }
        // In 0.00E+00 the E would otherwise make the format a date.
        if (l == u'e' && i + 1 < code.size() && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            ++i;  // exponent
            continue;
        }
        // Returns even when currency is already set.
        if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's' || l == u'g' || l == u'e')
            return FormatKind::Date;
    }
    return currency ? FormatKind::Currency : FormatKind::Other;
}

}  // namespace quillmere::workbook
