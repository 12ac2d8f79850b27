#include "Cp932.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace quillmere::workbook {

namespace {

// UTF-16 in the machine's own byte order, so that the converter writes
// char16_t units directly.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Converter {
public:
    Converter() : handle_(iconv_open(kUtf16, "CP932")) {}
    ~Converter() {
        if (Ok()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return handle_; }

private:
    iconv_t handle_;
};

}  // namespace

bool Utf16FromCp932(std::string_view bytes, std::u16string& out, std::string& error) {
    out.clear();
    Converter converter;
    if (!converter.Ok()) {
        error = std::string("the system cannot decode CP932 (Shift_JIS): ") + std::strerror(errno);
        return false;
    }
    // Every character, of one byte or two, is one unit of the Basic
    // Multilingual Plane, and so is each U+FFFD put in for one byte: the
    // text never has more units than the bytes. Growing below is only a guard.
    out.resize(bytes.size());
    std::size_t written = 0;  // units
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(out.data() + written);
        std::size_t outLeft = (out.size() - written) * sizeof(char16_t);
        const std::size_t result = iconv(converter.Get(), &in, &inLeft, &outPtr, &outLeft);
        const int cause = errno;
        written = out.size() - outLeft / sizeof(char16_t);
        if (result != static_cast<std::size_t>(-1)) break;
        if (written == out.size() || cause == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        // EILSEQ or EINVAL: the byte at `in` begins no sequence the converter
        // knows, or one cut short by the end of the text.
        out[written++] = u'\uFFFD';
        ++in;
        --inLeft;
    }
    out.resize(written);
    return true;
}

}  // namespace quillmere::workbook
