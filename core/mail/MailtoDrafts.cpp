/*
 * Packs the addresses greedily into URLs. Each is encoded first, so that the limit is checked
 * against the characters the URL will hold, then joined to the current draft or put at the start
 * of a new one.
 */
#include "MailtoDrafts.h"

#include "unicode/Utf8.h"

namespace quillmere {

namespace {

constexpr std::string_view kPrefix = "mailto:?bcc=";

// Percent-encoding (RFC 3986, 2.1; RFC 6068, 2) of the address's UTF-8.
std::string Encoded(const Text& address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : Utf8FromUtf16(address)) {
        // Unsigned, so that a byte from 0x80 up gives kHex an index of 0 to 15, not a negative
        // one.
        const auto c = static_cast<unsigned char>(byte);
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '@';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> MailtoDrafts(const TextList& addresses, std::size_t maxLength) {
    std::vector<std::string> drafts;
    std::string draft;
    for (const Text& address : addresses) {
        const std::string encoded = Encoded(address);
        // The 1 is the comma. With maxLength 30, the prefix (12) and an address of 10 make 22;
        // another of 7 still fits, one of 8 starts a new draft.
        if (!draft.empty() && draft.size() + 1 + encoded.size() > maxLength) {
            drafts.push_back(std::move(draft));
            draft.clear();
        }
        draft += draft.empty() ? std::string(kPrefix) : std::string(",");
        draft += encoded;
    }
    if (!draft.empty()) drafts.push_back(std::move(draft));
    return drafts;
}

}  // namespace quillmere
