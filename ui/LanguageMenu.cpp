#include "LanguageMenu.h"

#include <QActionGroup>

#include "InterfaceLanguage.h"

namespace quillmere::ui {

LanguageMenu::LanguageMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("LanguageMenu"));
    // Both names in both languages: whoever cannot read one finds the other.
    setTitle(tr("表示言語 (Language)"));
    auto* group = new QActionGroup(this);
    // Each item in its own language, so that it is found whatever the window speaks.
    const struct {
        Language Value;
        QString Text;
        const char* ObjectName;
    } items[] = {
        {Language::Japanese, QStringLiteral("日本語（再起動後に反映）"), "LanguageJapanese"},
        {Language::English, QStringLiteral("English (after a restart)"), "LanguageEnglish"},
    };
    const Language shown = ChosenLanguage().value_or(InterfaceLanguage());
    for (const auto& item : items) {
        QAction* action = addAction(item.Text);
        action->setObjectName(QLatin1String(item.ObjectName));
        action->setCheckable(true);
        action->setChecked(item.Value == shown);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [language = item.Value] { SetChosenLanguage(language); });
    }
}

}  // namespace quillmere::ui
