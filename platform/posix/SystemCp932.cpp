#include "platform/SystemCp932.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace quillmere::platform {

namespace {

// UTF-16 in the machine's own byte order, so that iconv reads and writes
// char16_t units directly.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// Converts the whole of in to out; false unless iconv took every byte of in.
// The handle goes back to its initial state afterwards, so that no question
// depends on the one before.
bool ConvertWhole(iconv_t handle, const void* in, std::size_t inBytes, void* out, std::size_t& outBytes) {
    char* inPtr = const_cast<char*>(static_cast<const char*>(in));
    char* outPtr = static_cast<char*>(out);
    std::size_t outLeft = outBytes;
    const std::size_t result = iconv(handle, &inPtr, &inBytes, &outPtr, &outLeft);
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    outBytes -= outLeft;
    return result != static_cast<std::size_t>(-1) && inBytes == 0;
}

}  // namespace

struct SystemCp932::Handles {
    iconv_t ToCp932 = kNoHandle;
    iconv_t FromCp932 = kNoHandle;

    ~Handles() {
        if (ToCp932 != kNoHandle) iconv_close(ToCp932);
        if (FromCp932 != kNoHandle) iconv_close(FromCp932);
    }
};

SystemCp932::SystemCp932() : handles_(std::make_unique<Handles>()) {
    handles_->ToCp932 = iconv_open("CP932", kUtf16);
    if (handles_->ToCp932 != kNoHandle) handles_->FromCp932 = iconv_open(kUtf16, "CP932");
    if (handles_->FromCp932 == kNoHandle)
        error_ = std::string("the system has no CP932 (Shift_JIS) converter: ") + std::strerror(errno);
}

SystemCp932::~SystemCp932() = default;

std::size_t SystemCp932::Encode(char16_t c, char* out) {
    if (!error_.empty()) return 0;
    std::size_t written = kMaxBytes;
    return ConvertWhole(handles_->ToCp932, &c, sizeof c, out, written) ? written : 0;
}

std::optional<char16_t> SystemCp932::Decode(std::string_view sequence) {
    if (!error_.empty()) return std::nullopt;
    char16_t units[2];
    std::size_t written = sizeof units;
    if (!ConvertWhole(handles_->FromCp932, sequence.data(), sequence.size(), units, written) ||
        written != sizeof(char16_t))
        return std::nullopt;
    return units[0];
}

}  // namespace quillmere::platform
