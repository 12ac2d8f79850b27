/*
 * Writes a number in decimal with commas between groups of three digits.
 */
#include "GroupedDigits.h"

#include <string>

namespace quillmere {

Text GroupedDigits(long long n) {
    const std::string digits = std::to_string(n);
    Text out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Without the '-' check, -123456 would become "-,123,456".
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += u',';
        out += static_cast<char16_t>(digits[i]);
    }
    return out;
}

}  // namespace quillmere
