#pragma once

#include <QMenu>

namespace quillmere::ui {

// The menu 表示言語 (Language): 日本語 and English, the one in use checked.
// A choice is kept in the settings and takes effect at the next start, as
// its item says; until then the window keeps its language.
class LanguageMenu : public QMenu {
    Q_OBJECT
public:
    explicit LanguageMenu(QWidget* parent = nullptr);
};

}  // namespace quillmere::ui
