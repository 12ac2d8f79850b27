#pragma once

#include <QIcon>
#include <QPixmap>

namespace quillmere::ui {

// The program icon (32 x 32): the window icon and the about box picture.
QPixmap ProgramIconPixmap();
QIcon ProgramIcon();

}  // namespace quillmere::ui
