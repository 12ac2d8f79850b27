#include "platform/InterfaceFont.h"

namespace quillmere::platform {

// The desktop's font on Windows is Segoe UI, or Yu Gothic UI on a Japanese
// system; the window is Japanese whatever the system's language.
std::vector<std::string> InterfaceFontFamilies(const std::string&) { return {"Yu Gothic UI", "Meiryo UI"}; }

}  // namespace quillmere::platform
