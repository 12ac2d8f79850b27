#pragma once

#include <QObject>
#include <QTemporaryDir>

#include "core/messages/Language.h"

namespace quillmere::ui::test {

// The window in the language the system prefers (or the one
// QUILLMERE_TEST_LANGUAGE, "ja" or "en", says the environment must give):
// its menus, a message box, Qt's own buttons, the status line, the count
// heading and the CSV it saves by default; and the language menu's choice.
// The other classes then get the Japanese window back.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void preferredLanguage_data();
    void preferredLanguage();
    void windowSpeaksTheSystemsLanguage();
    void savedCsvFollowsTheLanguage();
    void languageMenuKeepsTheChoiceForTheNextStart();
    // Saves the window with the examples taken in as an image when
    // QUILLMERE_LANGUAGE_SCREENSHOT names a file.
    void languageScreenshot();

private:
    Language language_ = Language::Japanese;
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
