#include "Cp932Encoder.h"

#include <algorithm>

#include "SystemCp932.h"

namespace quillmere::platform {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

struct Cp932Encoder::Entry {
    static constexpr unsigned char kUnknown = 0xFF;
    unsigned char Length = kUnknown;  // 0: CP932 lacks the character
    char Bytes[SystemCp932::kMaxBytes] = {};
};

Cp932Encoder::Cp932Encoder() : system_(std::make_unique<SystemCp932>()) {}

Cp932Encoder::~Cp932Encoder() = default;

const std::string& Cp932Encoder::Error() const { return system_->Error(); }

void Cp932Encoder::Learn(char16_t c, Entry& entry) {
    entry.Length = static_cast<unsigned char>(
        IsHighSurrogate(c) || IsLowSurrogate(c) ? 0 : system_->Encode(c, entry.Bytes));
}

void Cp932Encoder::Append(std::u16string_view text, std::string& out) {
    if (!Error().empty()) return;
    // Written through a pointer into room for the longest outcome, then cut
    // to what was written: a check of the string's room per byte costs more
    // than the look-up of the character.
    if (!entries_) entries_ = std::make_unique<Entry[]>(0x10000);
    const std::size_t before = out.size();
    out.resize(before + text.size() * SystemCp932::kMaxBytes);
    char* w = out.data() + before;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char16_t c = text[pos];
        if (c < 0x80) {  // CP932 keeps ASCII as it is, backslash and tilde included
            *w++ = static_cast<char>(c);
            continue;
        }
        if (IsHighSurrogate(c) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
            *w++ = '?';  // CP932 has nothing outside the Basic Multilingual Plane
            ++replaced_;
            ++pos;
            continue;
        }
        Entry& entry = entries_[c];
        if (entry.Length == Entry::kUnknown) Learn(c, entry);
        if (entry.Length == 0) {
            *w++ = '?';
            ++replaced_;
        } else {
            for (unsigned char k = 0; k < entry.Length; ++k) *w++ = entry.Bytes[k];
        }
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
}

bool EncodeCp932(std::u16string_view text, std::string& out, std::string& error) {
    out.clear();
    Cp932Encoder encoder;
    if (!encoder.Error().empty()) {
        error = encoder.Error();
        return false;
    }
    encoder.Append(text, out);
    return true;
}

}  // namespace quillmere::platform
