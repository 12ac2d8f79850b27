#include "Utf16.h"

#include <algorithm>

namespace quillmere {

namespace {

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool ReplaceUnpairedSurrogates(std::u16string& text) {
    // Most texts hold no surrogate at all: one pass to find the first.
    auto it = std::find_if(text.begin(), text.end(), IsSurrogate);
    bool replaced = false;
    for (std::size_t i = static_cast<std::size_t>(it - text.begin()); i < text.size(); ++i) {
        if (!IsSurrogate(text[i])) continue;
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
            ++i;  // a pair
            continue;
        }
        text[i] = u'\uFFFD';
        replaced = true;
    }
    return replaced;
}

}  // namespace quillmere
