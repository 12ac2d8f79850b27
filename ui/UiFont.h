#pragma once

#include <QFont>

namespace quillmere::ui {

// The platform's interface font at a fixed pixel height. The window was laid
// out for an 11-pixel window font and 13-pixel control and cell text at 96
// dots per inch; pixel heights keep those proportions on any platform.
// Japanese text falls back to a Japanese CJK face where the interface face
// has no such glyphs.
QFont UiFont(int pixelSize);

}  // namespace quillmere::ui
