#include "WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace quillmere::ui {

namespace {

const QString kGeometryKey = QStringLiteral("Window/Geometry");

}  // namespace

void RestoreWindowGeometry(QWidget& window) {
    const QByteArray saved = QSettings().value(kGeometryKey).toByteArray();
    if (saved.isEmpty() || !window.restoreGeometry(saved)) return;
    // restoreGeometry keeps a window on some screen, but not always whole on it
    // (a window taller than the screen, or one whose screen is gone).
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect placed = window.geometry();
    placed.setWidth(std::min(placed.width(), area.width()));
    placed.setHeight(std::min(placed.height(), area.height()));
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - placed.height()));
    if (placed != window.geometry()) window.setGeometry(placed);
}

void SaveWindowGeometry(const QWidget& window) { QSettings().setValue(kGeometryKey, window.saveGeometry()); }

}  // namespace quillmere::ui
