#include "UiFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace quillmere::ui {

QFont UiFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    // Without a Japanese face next in line, font fallback may pick a Chinese
    // CJK face whose kanji have the wrong shapes for Japanese readers.
    font.setFamilies({font.family(), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic")});
    return font;
}

}  // namespace quillmere::ui
