/*
 * Takes the system's general font at a pixel height and swaps its family for an ordered list,
 * along which Qt looks for glyphs a face lacks.
 */
#include "UiFont.h"

#include <QFontDatabase>
#include <QStringList>

#include "platform/InterfaceFont.h"

namespace quillmere::ui {

QFont UiFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    QStringList families;
    for (const std::string& family : platform::InterfaceFontFamilies(font.family().toStdString()))
        families << QString::fromStdString(family);
    font.setFamilies(families);
    return font;
}

}  // namespace quillmere::ui
