#pragma once

#include <QFont>

namespace quillmere::ui {

// The platform's interface font at a fixed pixel height. The window was laid
// out for an 11-pixel window font and 13-pixel control and cell text at 96
// dots per inch, in Tahoma (the window) and MS Sans Serif (the about box);
// pixel heights keep those proportions on any platform. Neither face has
// Japanese glyphs: on Windows the window is set in "Yu Gothic UI", else
// "Meiryo UI", the Japanese interface fonts; elsewhere in the desktop's
// font, with a Japanese CJK face after it for the glyphs it lacks (see
// platform::InterfaceFontFamilies).
QFont UiFont(int pixelSize);

}  // namespace quillmere::ui
