#include "CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quillmere {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

class IconvHandle {
public:
    explicit IconvHandle(const char* to) : handle_(iconv_open(to, "UTF-16LE")) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("unknown code page ") + to);
    }
    ~IconvHandle() { iconv_close(handle_); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    iconv_t Get() const { return handle_; }

private:
    iconv_t handle_;
};

// The bytes of each character in the code page, learnt from iconv the first
// time the character comes up: a text repeats few distinct characters many
// times, and iconv is slow one call at a time over a long text.
class CharacterCache {
public:
    static constexpr size_t kMaxBytes = 7;

    explicit CharacterCache(const char* codePage) : converter_(codePage), entries_(0x10000) {}

    // Writes the bytes of text[pos] at out (room for kMaxBytes), "?" when the
    // code page lacks the character; a surrogate pair counts as one character.
    // Answers the bytes written and advances pos past the character.
    size_t Write(const Text& text, size_t& pos, char* out) {
        const char16_t c = text[pos];
        if (IsHighSurrogate(c) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
            const size_t n = Convert(text.data() + pos, 2, out);
            pos += 2;
            return n;
        }
        ++pos;
        Entry& entry = entries_[c];
        if (entry.length == kUnknown) {
            char bytes[kMaxBytes];
            const size_t n = IsHighSurrogate(c) || IsLowSurrogate(c) ? 0 : Convert(&c, 1, bytes);
            entry.length = n == 0 ? kUnmapped : static_cast<unsigned char>(n);
            std::copy(bytes, bytes + n, entry.bytes);
        }
        if (entry.length == kUnmapped) {
            *out = '?';
            return 1;
        }
        std::copy(entry.bytes, entry.bytes + entry.length, out);
        return entry.length;
    }

private:
    static constexpr unsigned char kUnknown = 0xFF;
    static constexpr unsigned char kUnmapped = 0xFE;
    struct Entry {
        unsigned char length = kUnknown;
        char bytes[kMaxBytes] = {};
    };

    // The character's bytes at out, or 0 when iconv has no mapping for it.
    size_t Convert(const char16_t* units, size_t count, char* out) {
        char* in = const_cast<char*>(reinterpret_cast<const char*>(units));
        size_t inLeft = count * 2;
        char* outPtr = out;
        size_t outLeft = kMaxBytes;
        const size_t result = iconv(converter_.Get(), &in, &inLeft, &outPtr, &outLeft);
        iconv(converter_.Get(), nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        if (result == static_cast<size_t>(-1) || inLeft != 0) {
            *out = '?';
            return count == 2 ? 1 : 0;  // a pair has no entry to remember the "?" in
        }
        return static_cast<size_t>(outPtr - out);
    }

    IconvHandle converter_;
    std::vector<Entry> entries_;
};

}  // namespace

std::string EncodeInCodePage(const Text& text, const char* codePage) {
    static_assert(sizeof(char16_t) == 2);
    CharacterCache cache(codePage);
    std::string out(text.size() * 2 + CharacterCache::kMaxBytes, '\0');
    size_t written = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (out.size() - written < CharacterCache::kMaxBytes) out.resize(out.size() * 2);
        const char16_t c = text[pos];
        if (c < 0x80 && c != 0) {  // every ANSI code page keeps ASCII as it is
            out[written++] = static_cast<char>(c);
            ++pos;
            continue;
        }
        written += cache.Write(text, pos, out.data() + written);
    }
    out.resize(written);
    return out;
}

std::string SystemCodePageName() { return "CP932"; }

}  // namespace quillmere
