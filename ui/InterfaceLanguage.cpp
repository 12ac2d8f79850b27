/*
 * Keeps the chosen interface language in QSettings and swaps the Qt translators that go with a
 * language. StartLanguage asks the stored choice first and the system's list second;
 * InstallTranslations replaces both translators and records what InterfaceLanguage answers. The
 * two states are separate: SetChosenLanguage writes only the setting, so the installed language
 * stays until InstallTranslations runs again.
 */
#include "InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <memory>

namespace quillmere::ui {

namespace {

const QString kLanguageKey = QStringLiteral("Language");

QString LanguageCode(Language language) {
    return language == Language::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

// The translators live as long as the program; a later choice replaces them.
QTranslator* programTranslator = nullptr;
QTranslator* qtTranslator = nullptr;
Language installed = Language::Japanese;

// slot ends up owning the new translator or null: when load or installTranslator fails, the
// unique_ptr deletes the translator and the texts fall back to the source strings.
void Replace(QCoreApplication& app, QTranslator*& slot, const QString& name, const QString& folder) {
    if (slot) {
        app.removeTranslator(slot);
        delete slot;
        slot = nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(name, folder) && app.installTranslator(translator.get()))
        slot = translator.release();
}

}  // namespace

Language PreferredLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // Both separators are cut, so "ja-JP" and "ja_JP" become "ja". The first match decides:
        // "fr-FR", "en-US", "ja-JP" gives English.
        const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (language == QLatin1String("ja")) return Language::Japanese;
        if (language == QLatin1String("en")) return Language::English;
    }
    return Language::English;
}

std::optional<Language> ChosenLanguage() {
    const QString code = QSettings().value(kLanguageKey).toString();
    if (code == LanguageCode(Language::Japanese)) return Language::Japanese;
    if (code == LanguageCode(Language::English)) return Language::English;
    // No stored value or an unknown code counts as no choice.
    return std::nullopt;
}

void SetChosenLanguage(Language language) { QSettings().setValue(kLanguageKey, LanguageCode(language)); }

Language StartLanguage() {
    return ChosenLanguage().value_or(PreferredLanguage(QLocale::system().uiLanguages()));
}

void InstallTranslations(QCoreApplication& app, Language language) {
    const QString code = LanguageCode(language);
    Replace(app, programTranslator, QStringLiteral("quillmere_") + code, QStringLiteral(":/i18n"));
    Replace(app, qtTranslator, QStringLiteral("qtbase_") + code,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installed = language;
}

Language InterfaceLanguage() { return installed; }

}  // namespace quillmere::ui
