#include "CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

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

}  // namespace

std::string EncodeInCodePage(const Text& text, const char* codePage) {
    static_assert(sizeof(char16_t) == 2);
    IconvHandle converter(codePage);

    std::string out;
    out.resize(text.size() * 2 + 16);  // enough for every double-byte code page
    size_t written = 0;
    size_t pos = 0;  // in code units
    while (pos < text.size()) {
        char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data() + pos));
        size_t inLeft = (text.size() - pos) * 2;
        char* outPtr = out.data() + written;
        size_t outLeft = out.size() - written;
        const size_t result = iconv(converter.Get(), &in, &inLeft, &outPtr, &outLeft);
        written = static_cast<size_t>(outPtr - out.data());
        pos = text.size() - inLeft / 2;
        if (result != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: the character at pos has no mapping (or is a lone
        // surrogate). One "?" stands for it, a surrogate pair included.
        const bool pair = IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1]);
        pos += pair ? 2 : 1;
        if (written == out.size()) out.resize(out.size() * 2);
        out[written++] = '?';
        iconv(converter.Get(), nullptr, nullptr, nullptr, nullptr);  // reset any shift state
    }
    out.resize(written);
    return out;
}

std::string SystemCodePageName() {
#ifdef _WIN32
    const UINT acp = GetACP();
    return acp == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(acp);
#else
    return "CP932";
#endif
}

}  // namespace quillmere
