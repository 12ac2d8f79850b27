#include "AnswerCount.h"

namespace quillmere {

namespace {

int DigitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

bool ParseAnswerCount(std::u16string_view text, std::int32_t& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16, ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16, i += 2;
    }
    if (i == text.size()) return false;  // no digits
    // The magnitude may reach 2^31 only for a negative value.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::optional<Text> NextAnswerCount(std::u16string_view text) {
    if (text.empty()) return u"1";
    std::int32_t value = 0;
    if (!ParseAnswerCount(text, value)) return std::nullopt;
    // Widened so that a count at the top of the range does not wrap; the next
    // merge then refuses the text instead.
    const std::string digits = std::to_string(static_cast<std::int64_t>(value) + 1);
    return Text(digits.begin(), digits.end());
}

}  // namespace quillmere
