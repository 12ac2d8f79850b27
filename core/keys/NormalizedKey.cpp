#include "NormalizedKey.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace quillmere {

namespace {

// ASCII's white space: tab to carriage return, and the space.
bool IsAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// ASCII is its own NFKC form and folds by A-Z alone. Most ids (addresses,
// numbers) take this way, which is many times faster than the library's.
bool NormalizeAscii(std::u16string_view text, Text& normalized) {
    for (char16_t c : text)
        if (c >= 0x80) return false;
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsAsciiSpace(text[begin])) ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1])) --end;
    normalized.assign(text.substr(begin, end - begin));
    for (char16_t& c : normalized)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return true;
}

}  // namespace

bool IsNormalizedKey(std::u16string_view text) {
    if (text.empty() || IsAsciiSpace(text.front()) || IsAsciiSpace(text.back())) return false;
    bool normal = true;
    for (const char16_t c : text) normal &= c < 0x80 && (c < u'A' || c > u'Z');
    return normal;
}

bool NormalizeKey(std::u16string_view text, Text& normalized) {
    if (NormalizeAscii(text, normalized)) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return false;
    const icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
    icu::UnicodeString form = nfkc->normalize(source, status);
    // Folding can undo a composition (U+0345 and the like): normalise again.
    form.foldCase(U_FOLD_CASE_DEFAULT);
    form = nfkc->normalize(form, status);
    if (U_FAILURE(status)) return false;

    // Every white space character of Unicode is in the BMP, and a surrogate
    // half is none of them.
    int32_t begin = 0;
    int32_t end = form.length();
    while (begin < end && u_isUWhiteSpace(form.charAt(begin))) ++begin;
    while (end > begin && u_isUWhiteSpace(form.charAt(end - 1))) --end;
    normalized.assign(form.getBuffer() + begin, form.getBuffer() + end);
    return true;
}

}  // namespace quillmere
