#include "platform/PathText.h"

namespace quillmere::platform {

// u8string gives the native bytes as they are where paths are bytes, and
// converts from UTF-16 where they are wide.
std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path PathFromText(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace quillmere::platform
