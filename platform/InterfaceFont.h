#pragma once

#include <string>
#include <vector>

namespace quillmere::platform {

// The font families the window's text is set in, first choice first; each
// later family gives the glyphs the ones before it lack. desktopFamily is the
// desktop's own interface font.
//
// Windows: "Yu Gothic UI", else "Meiryo UI" (Windows 7 and 8), the Japanese
// interface fonts that take the place of Tahoma and MS Sans Serif, which
// have no Japanese glyphs. Elsewhere: the desktop's font, then a Japanese
// CJK face ("Noto Sans CJK JP", "IPAexGothic"): without one next in line,
// font fallback may pick a Chinese face whose kanji have the wrong shapes
// for Japanese readers.
std::vector<std::string> InterfaceFontFamilies(const std::string& desktopFamily);

}  // namespace quillmere::platform
