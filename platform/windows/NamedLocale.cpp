#include "platform/NamedLocale.h"

namespace quillmere::platform {

// Windows names its locales in BCP 47 and keeps no strftime formats for
// them: the environment's POSIX names stand for nothing here.
std::optional<std::string> RadixOfLocale(const std::string&) { return std::nullopt; }
std::optional<TimeFormats> TimeFormatsOfLocale(const std::string&) { return std::nullopt; }

}  // namespace quillmere::platform
