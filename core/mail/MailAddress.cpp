/*
 * Splits the text at its last @ and tests each side by its own character and shape rules. Lengths
 * are counted in UTF-16 units, so a character outside the BMP counts as two.
 */
#include "MailAddress.h"

namespace quillmere {

namespace {

constexpr std::size_t kMaxLength = 254;
constexpr std::size_t kMaxLocalLength = 64;

bool IsAsciiAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsLocalCharacter(char16_t c) {
    if (c >= 0x80) return true;
    if (c <= 0x20 || c == 0x7F) return false;
    return std::u16string_view(u"\"()<>[]\\,;:@").find(c) == std::u16string_view::npos;
}

bool IsLabelCharacter(char16_t c) { return c >= 0x80 || IsAsciiAlnum(c) || c == u'-'; }

bool IsLocalPart(std::u16string_view local) {
    if (local.empty() || local.size() > kMaxLocalLength) return false;
    if (local.front() == u'.' || local.back() == u'.' || local.find(u"..") != std::u16string_view::npos)
        return false;
    for (char16_t c : local)
        if (!IsLocalCharacter(c)) return false;
    return true;
}

bool IsDomain(std::u16string_view domain) {
    int labels = 0;
    // The <= lets a dot at the end yield one more label, which is empty and refused: in "a.jp."
    // from reaches 5, the size. After a last label without a dot, from is size + 1 and the loop
    // stops.
    for (std::size_t from = 0; from <= domain.size(); ++labels) {
        std::size_t dot = domain.find(u'.', from);
        if (dot == std::u16string_view::npos) dot = domain.size();
        const std::u16string_view label = domain.substr(from, dot - from);
        if (label.empty() || label.front() == u'-' || label.back() == u'-') return false;
        for (char16_t c : label)
            if (!IsLabelCharacter(c)) return false;
        from = dot + 1;
    }
    return labels >= 2;
}

}  // namespace

bool IsMailAddress(std::u16string_view text) {
    if (text.size() > kMaxLength) return false;
    const std::size_t at = text.rfind(u'@');
    if (at == std::u16string_view::npos) return false;
    return IsLocalPart(text.substr(0, at)) && IsDomain(text.substr(at + 1));
}

}  // namespace quillmere
