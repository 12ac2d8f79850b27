#pragma once

#include <QStringList>
#include <optional>

#include "core/messages/Language.h"

class QCoreApplication;

namespace quillmere::ui {

// The language the system prefers: Japanese when it comes before English
// among uiLanguages (QLocale::uiLanguages, "ja-JP", "en-US"...), English
// otherwise, also when neither is listed.
Language PreferredLanguage(const QStringList& uiLanguages);

// The language the user chose in the window's language menu, kept in the
// settings; nullopt while the system's preference holds.
std::optional<Language> ChosenLanguage();
void SetChosenLanguage(Language language);

// The user's choice, else the system's preference.
Language StartLanguage();

// Installs the program's translation for language (quillmere_*, embedded;
// the Japanese one says what the code says) and Qt's own (qtbase_*),
// replacing those installed before. Afterwards InterfaceLanguage answers
// language. A missing Qt translation leaves Qt's dialogs in English.
void InstallTranslations(QCoreApplication& app, Language language);

// The language last installed; Japanese before any.
Language InterfaceLanguage();

}  // namespace quillmere::ui
