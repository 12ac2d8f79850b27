#include "Cp932Encoder.h"

#include <algorithm>
#include <cstring>

#include "SystemCp932.h"

namespace quillmere::platform {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// The bytes a code unit is written as: Bytes are always copied whole, and
// the write moves on by Advance. A character CP932 lacks is written as "?"
// and counted (Missing). Every step of the loop below is then the same, with
// no branch on the kind of character, which the mixed Japanese and ASCII of
// a survey would keep mispredicting.
struct Cp932Encoder::Entry {
    static constexpr unsigned char kUnknown = 0xFF;
    char Bytes[SystemCp932::kMaxBytes] = {};
    unsigned char Advance = kUnknown;  // kUnknown: not learnt yet
    unsigned char Missing = 0;
};

Cp932Encoder::Cp932Encoder() : system_(std::make_unique<SystemCp932>()) {}

Cp932Encoder::~Cp932Encoder() = default;

const std::string& Cp932Encoder::Error() const { return system_->Error(); }

void Cp932Encoder::Learn(char16_t c, Entry& entry) {
    std::size_t length = 0;
    if (c < 0x80) {
        entry.Bytes[0] = static_cast<char>(c);  // CP932 keeps ASCII as it is, backslash and tilde included
        length = 1;
    } else if (!IsHighSurrogate(c) && !IsLowSurrogate(c)) {
        length = system_->Encode(c, entry.Bytes);
    }
    if (length == 0) entry.Bytes[0] = '?';
    entry.Advance = static_cast<unsigned char>(std::max<std::size_t>(length, 1));
    entry.Missing = length == 0 ? 1 : 0;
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
        if (IsHighSurrogate(c) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
            *w++ = '?';  // CP932 has nothing outside the Basic Multilingual Plane
            ++replaced_;
            ++pos;
            continue;
        }
        Entry& entry = entries_[c];
        if (entry.Advance == Entry::kUnknown) Learn(c, entry);
        std::memcpy(w, entry.Bytes, SystemCp932::kMaxBytes);
        w += entry.Advance;
        replaced_ += entry.Missing;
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
