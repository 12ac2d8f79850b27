/*
 * Turns a cell value into locale text by switching on its kind. Numbers and dates go to their own
 * formatters, while currency is written here in integer arithmetic, so no digit passes through
 * floating point. CellValueText runs the appending form on a fresh string and turns its false into
 * nullopt.
 */
#include "CellValueText.h"

#include <cstdint>

#include "DateText.h"
#include "NumberText.h"

namespace quillmere::workbook {

namespace {

void AppendCurrencyText(std::int64_t tenThousandths, const TextLocale& locale, std::u16string& out) {
    // Unsigned, so that the most negative amount has a magnitude too.
    std::uint64_t magnitude = static_cast<std::uint64_t>(tenThousandths);
    if (tenThousandths < 0) {
        out.push_back(u'-');
        magnitude = 0 - magnitude;
    }
    // For example, -12345 has magnitude 12345, so whole is 1 and fraction 2345.
    std::uint64_t whole = magnitude / 10000;
    std::uint32_t fraction = static_cast<std::uint32_t>(magnitude % 10000);

    char16_t digits[24];
    int n = 0;
    // The body runs at least once, so 5000 (whole 0) still gets its "0" before the separator.
    // Digits come out lowest first and are read back in reverse.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (n > 0) out.push_back(digits[--n]);

    if (fraction == 0) return;
    out.append(locale.DecimalSeparator);
    char16_t places[4];
    // Filled from the right to keep leading zeros: fraction 50 becomes 0050, trimmed below to 005.
    for (int i = 3; i >= 0; --i, fraction /= 10) places[i] = static_cast<char16_t>(u'0' + fraction % 10);
    // The trim needs no lower bound, because a nonzero fraction leaves a nonzero digit to stop at.
    int count = 4;
    while (places[count - 1] == u'0') --count;
    out.append(places, count);
}

}  // namespace

bool AppendCellValueText(const CellValue& value, const TextLocale& locale, std::u16string& out) {
    switch (value.Kind) {
        case CellKind::Empty:
            return true;
        case CellKind::Text:
            out.append(value.Text);
            return true;
        case CellKind::Number:
            return AppendNumberText(value.Number, locale.DecimalSeparator, out);
        case CellKind::Boolean:
            out.append(value.Flag ? u"True" : u"False");
            return true;
        case CellKind::Date:
            return AppendDateText(value.Number, locale, out);
        case CellKind::Currency:
            AppendCurrencyText(value.Currency, locale, out);
            return true;
        case CellKind::Error:
        case CellKind::Null:
            return false;
    }
    return false;
}

std::optional<std::u16string> CellValueText(const CellValue& value, const TextLocale& locale) {
    std::u16string text;
    if (!AppendCellValueText(value, locale, text)) return std::nullopt;
    return text;
}

}  // namespace quillmere::workbook
