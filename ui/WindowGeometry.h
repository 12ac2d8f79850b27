#pragma once

class QWidget;

namespace quillmere::ui {

// The main window's size and position between runs, in the settings.
// RestoreWindowGeometry puts the window where it was last (nothing changes
// when nothing was kept), then moves and shrinks it into the available area
// of the screen it lands on: a window last seen on a screen that is gone,
// or larger than this one, comes back whole and reachable.
void RestoreWindowGeometry(QWidget& window);
void SaveWindowGeometry(const QWidget& window);

}  // namespace quillmere::ui
