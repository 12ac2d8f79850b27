#include "NotSaved.h"

#include "core/messages/Messages.h"
#include "platform/PathText.h"
#include "unicode/Utf8.h"

namespace quillmere {

namespace {

// The full path a message names; the path as given when it has none.
std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute;
}

}  // namespace

NotSaved::NotSaved(const std::filesystem::path& path, platform::WriteFailure failure, std::string_view detail,
                   Language language)
    : std::runtime_error(Utf8FromUtf16(
          NotSavedText(Utf16FromUtf8(platform::PathText(AbsolutePath(path))), failure, detail, language))) {}

}  // namespace quillmere
