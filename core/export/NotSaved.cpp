#include "NotSaved.h"

#include "core/messages/Messages.h"
#include "platform/PathText.h"
#include "unicode/Utf8.h"

namespace quillmere {

NotSaved::NotSaved(const std::filesystem::path& path, platform::WriteFailure failure, std::string_view detail,
                   Language language)
    : std::runtime_error(
          Utf8FromUtf16(NotSavedText(Utf16FromUtf8(platform::PathText(path)), failure, detail, language))) {}

}  // namespace quillmere
