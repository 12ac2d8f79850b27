// The window tests: every test class, run by the program's own application
// object so that the error box catches exceptions as it does in the program.
// "--class=Name" as the first argument runs that class alone; the remaining
// arguments go to Qt Test. Settings (the recent files, the file dialogs'
// history) go to a temporary folder, never the user's own.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "CommandLineTest.h"
#include "ComponentsTest.h"
#include "FileIntakeTest.h"
#include "GridTest.h"
#include "GroupWindowTest.h"
#include "LanguageTest.h"
#include "MainWindowTest.h"
#include "OtherSourcesTest.h"
#include "ReadingTest.h"
#include "RecentFilesTest.h"
#include "RefreshTest.h"
#include "ResultsOutTest.h"
#include "StatusLineTest.h"
#include "UnmatchedWindowTest.h"
#include "ui/InterfaceLanguage.h"
#include "ui/QuillmereApplication.h"

namespace {

template <class T>
int Run(int argc, char** argv) {
    T test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    quillmere::ui::QuillmereApplication app(argc, argv);
    // The Japanese window, whatever the machine's language; a test class of
    // another language installs its own and puts this one back.
    quillmere::ui::InstallTranslations(app, quillmere::Language::Japanese);
    const QTemporaryDir settingsDir;
    if (!settingsDir.isValid()) return 1;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsDir.path());
    app.setOrganizationName(QStringLiteral("Quillmere"));
    app.setApplicationName(QStringLiteral("quillmere_ui_tests"));

    QString only;
    std::vector<char*> args(argv, argv + argc);
    if (args.size() > 1 && QByteArray(args[1]).startsWith("--class=")) {
        only = QString::fromLocal8Bit(args[1] + 8);
        args.erase(args.begin() + 1);
    }
    using namespace quillmere::ui::test;
    const std::pair<const char*, int (*)(int, char**)> classes[] = {
        {"ComponentsTest", Run<ComponentsTest>},     {"GridTest", Run<GridTest>},
        {"MainWindowTest", Run<MainWindowTest>},     {"FileIntakeTest", Run<FileIntakeTest>},
        {"CommandLineTest", Run<CommandLineTest>},   {"StatusLineTest", Run<StatusLineTest>},
        {"RecentFilesTest", Run<RecentFilesTest>},   {"UnmatchedWindowTest", Run<UnmatchedWindowTest>},
        {"OtherSourcesTest", Run<OtherSourcesTest>}, {"GroupWindowTest", Run<GroupWindowTest>},
        {"ResultsOutTest", Run<ResultsOutTest>},     {"RefreshTest", Run<RefreshTest>},
        {"LanguageTest", Run<LanguageTest>},         {"ReadingTest", Run<ReadingTest>}};
    int failed = 0;
    for (const auto& [name, run] : classes)
        if (only.isEmpty() || only == QLatin1String(name)) failed += run(int(args.size()), args.data());
    return failed == 0 ? 0 : 1;
}
