#include "QuillmereApplication.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "ErrorBox.h"
#include "MainWindow.h"
#include "ProgramIcon.h"

namespace quillmere::ui {

namespace {

// Where the workbooks named on the command line (the desktop entry's %F) go
// to the shown window. Opening them is not done yet: the list stops here.
void OpenStartFiles(QWidget& window, const QStringList& files) {
    Q_UNUSED(window);
    Q_UNUSED(files);
}

}  // namespace

QuillmereApplication::QuillmereApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuillmereApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool QuillmereApplication::LoadJapaneseTranslation() {
    auto* translator = new QTranslator(this);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return installTranslator(translator);
}

int RunProgram(QuillmereApplication& app, const QStringList& files) {
    RunHandler([&app, &files] {
        app.LoadJapaneseTranslation();
        app.setWindowIcon(ProgramIcon());
        MainWindow window;
        window.show();
        OpenStartFiles(window, files);
        app.exec();
    });
    return 0;
}

}  // namespace quillmere::ui
