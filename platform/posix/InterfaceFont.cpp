/*
 * Keeps the desktop's font first; the Japanese faces only fill in glyphs it lacks.
 */
#include "platform/InterfaceFont.h"

namespace quillmere::platform {

std::vector<std::string> InterfaceFontFamilies(const std::string& desktopFamily) {
    return {desktopFamily, "Noto Sans CJK JP", "IPAexGothic"};
}

}  // namespace quillmere::platform
