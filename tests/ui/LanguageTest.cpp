/*
 * Checks that the window's texts, Qt's own texts, a notice from the core and the saved CSV all
 * follow the interface language. initTestCase() clears the stored choice, keeps the resulting
 * start language in language_ and installs its translations; the tests then open their windows and
 * compare them with Expected(language_). One run therefore covers one language, and the other
 * needs a run under another system language. The "Language" setting is shared by the tests, so
 * whoever writes it removes it again.
 */
#include "LanguageTest.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MainWindow.h"
#include "ui/StartFiles.h"
#include "ui/StatusLine.h"
#include "ui/ToQString.h"

namespace quillmere::ui::test {

namespace {

// What the user meets, in each language: the Japanese texts are the
// program's own, unchanged.
struct Texts {
    const char* FileMenu;
    const char* OpenRoster;
    const char* LanguageMenu;
    const char* PendingOnly;
    const char* BoxTitle;
    const char* LoadRosterFirst;
    // Looked up in Qt's own context, so it shows that Qt's translations are in place and not just
    // the program's.
    const char* QtCancel;
    // The figures come from the example workbooks: 6 of the roster's 10 members answer in the
    // forms export.
    const char* Progress;
    const char* CountHeading;
    const char* SaveFilter;  // the type a first save offers
};

// The initialisers go by position, so both tables must keep the order of the fields in Texts.
const Texts kJapanese{"ファイル(&F)",
                      "名簿を開く",
                      "表示言語 (Language)",
                      "未回答のみ",
                      "確認",
                      "事前に名簿を読み込んでください。",
                      "キャンセル",
                      "回答済み 6 / 10 人（60.0%）",
                      "回答",
                      "csv (*.csv)"};
const Texts kEnglish{"&File",
                     "Open roster",
                     "Language (表示言語)",
                     "Pending",
                     "Confirm",
                     "Please load a roster first.",
                     "Cancel",
                     "Answered 6 / 10 (60.0%)",
                     "Responses",
                     "CSV UTF-8 (*.csv)"};

const Texts& Expected(Language language) { return language == Language::Japanese ? kJapanese : kEnglish; }

// A missing menu gives an empty title, so the caller's comparison fails instead of reading through
// a null pointer.
QString MenuTitle(const MainWindow& window, const char* name) {
    const auto* menu = window.findChild<QMenu*>(name);
    return menu ? menu->title() : QString();
}

}  // namespace

void LanguageTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
    // A stored choice would win over the system's languages, so it has to go before
    // StartLanguage() is asked.
    QSettings().remove(QStringLiteral("Language"));
    language_ = StartLanguage();
    const QString required = qEnvironmentVariable("QUILLMERE_TEST_LANGUAGE");
    // Lets a run demand its language: "ja" means Japanese and any other non-empty value English.
    // The system's own list must lead to the same result, so a wrongly set up run fails here.
    if (!required.isEmpty()) {
        QCOMPARE(language_, required == QLatin1String("ja") ? Language::Japanese : Language::English);
        QCOMPARE(PreferredLanguage(QLocale::system().uiLanguages()), language_);
    }
    InstallTranslations(*qApp, language_);
}

void LanguageTest::cleanupTestCase() {
    QSettings().remove(QStringLiteral("Language"));
    // The translations belong to the application and outlast this class, so it is left in Japanese
    // whatever language was tested.
    InstallTranslations(*qApp, Language::Japanese);
}

void LanguageTest::preferredLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("Japanese first") << QStringList{"ja-JP", "en-US"} << true;
    QTest::newRow("English first") << QStringList{"en-US", "ja-JP"} << false;
    // German is neither of the two, so the search goes on to the second entry.
    QTest::newRow("Japanese after another") << QStringList{"de-DE", "ja"} << true;
    QTest::newRow("underscore") << QStringList{"ja_JP"} << true;
    QTest::newRow("neither") << QStringList{"de-DE", "fr"} << false;
    QTest::newRow("Jamaican, not Japanese") << QStringList{"jam-JM", "ja"} << true;
    QTest::newRow("none") << QStringList{} << false;
}

// The first of Japanese and English among the system's languages; English
// when neither is there.
void LanguageTest::preferredLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, japanese);
    QCOMPARE(PreferredLanguage(uiLanguages), japanese ? Language::Japanese : Language::English);
}

void LanguageTest::windowSpeaksTheSystemsLanguage() {
    const Texts& expected = Expected(language_);
    std::unique_ptr<MainWindow> window = ShownMainWindow();
    QVERIFY(window);
    QCOMPARE(ToQString(window->Session().Members.Cell(0, 0)), QString(expected.CountHeading));
    QCOMPARE(MenuTitle(*window, "F1"), QString(expected.FileMenu));
    QCOMPARE(MenuTitle(*window, "LanguageMenu"), QString(expected.LanguageMenu));
    QCOMPARE(window->findChild<QAction*>("F1Open")->text(), QString(expected.OpenRoster));
    QCOMPARE(window->findChild<QRadioButton*>("RadioButton2")->text(), QString(expected.PendingOnly));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString(expected.QtCancel));

    // A merge before any roster: the core's notice in the window's box.
    auto box = AnswerNextBox(QMessageBox::Ok);
    // The box is modal and would block this call, so its answer is set up beforehand.
    window->OpenWorkbook(WorkbookRole::Responses, ExampleWorkbook("forms.xlsx"), *window);
    QVERIFY(box->seen);
    QCOMPARE(box->title, QString(expected.BoxTitle));
    QCOMPARE(box->text, QString(expected.LoadRosterFirst));

    OpenStartFiles(*window, {ExampleWorkbook("roster.xlsx"), ExampleWorkbook("forms.xlsx")});
    QCOMPARE(window->findChild<QLabel*>("AnswerProgress")->text(), QString(expected.Progress));
    // Loading the roster and merging the responses must leave the heading of the count column in
    // the interface language.
    QCOMPARE(ToQString(window->Session().Members.Cell(0, 0)), QString(expected.CountHeading));
}

// A first save offers Shift-JIS under Japanese, UTF-8 with its byte-order
// mark elsewhere; the heading of the count column is the window's.
void LanguageTest::savedCsvFollowsTheLanguage() {
    // Without a remembered type the dialog offers the language's default, as on a first save.
    QSettings().remove(QStringLiteral("Save/Type"));
    std::unique_ptr<MainWindow> window = ShownMainWindow();
    QVERIFY(window);
    OpenStartFiles(*window, {ExampleWorkbook("roster.xlsx")});
    const QString path = dir_.filePath(QStringLiteral("saved.csv"));
    QString offered;
    // Set up before the command is triggered, because the dialog blocks until it is closed. That
    // also makes it sound to capture offered by reference: it is filled by the time trigger()
    // returns.
    AnswerNextModal<QFileDialog>([&offered, path](QFileDialog* dialog) {
        offered = dialog->selectedNameFilter();
        dialog->selectFile(path);
        // This line edit exists in Qt's own dialog but not in a native one, hence the check for
        // null.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    window->findChild<QAction*>("Save")->trigger();
    QCOMPARE(offered, QString(Expected(language_).SaveFilter));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The raw bytes show the encoding and the heading together. In the English literal the escape
    // \xbf ends before "R" only because R is no hex digit; a heading starting with A to F would
    // need the literal split.
    if (language_ == Language::Japanese)
        QVERIFY(bytes.startsWith("\x89\xf1\x93\x9a,"));  // 回答 in Shift-JIS
    else
        QVERIFY(bytes.startsWith("\xef\xbb\xbfResponses,"));
}

// The choice is kept for the next start, and the window speaks on as it
// began until then.
void LanguageTest::languageMenuKeepsTheChoiceForTheNextStart() {
    std::unique_ptr<MainWindow> window = ShownMainWindow();
    QVERIFY(window);
    auto* english = window->findChild<QAction*>("LanguageEnglish");
    auto* japanese = window->findChild<QAction*>("LanguageJapanese");
    QVERIFY(english && japanese);
    QCOMPARE(english->isChecked(), language_ == Language::English);
    QVERIFY(english->text().contains("English") && japanese->text().contains("日本語"));

    // English, Japanese and English again, so the choice changes in both directions whichever
    // language the run began in.
    for (QAction* choice : {english, japanese, english}) {
        choice->trigger();
        QVERIFY(choice->isChecked());
        const Language chosen = choice == english ? Language::English : Language::Japanese;
        QCOMPARE(ChosenLanguage(), std::optional<Language>(chosen));
        QCOMPARE(StartLanguage(), chosen);
        // Only the stored choice moves; the language in use stays the one installed in
        // initTestCase().
        QCOMPARE(InterfaceLanguage(), language_);
    }
    QSettings().remove(QStringLiteral("Language"));
    QCOMPARE(ChosenLanguage(), std::optional<Language>());
}

void LanguageTest::languageScreenshot() {
    // The picture is written only on request; its format follows from the suffix of the file name.
    const QString path = qEnvironmentVariable("QUILLMERE_LANGUAGE_SCREENSHOT");
    if (path.isEmpty()) QSKIP("QUILLMERE_LANGUAGE_SCREENSHOT not set");
    std::unique_ptr<MainWindow> window = ShownMainWindow();
    QVERIFY(window);
    window->resize(720, 360);
    OpenStartFiles(*window, {ExampleWorkbook("roster.xlsx"), ExampleWorkbook("forms.xlsx")});
    QTest::qWait(50);  // the status line lays out its texts
    QVERIFY(window->grab().save(path));
}

}  // namespace quillmere::ui::test
