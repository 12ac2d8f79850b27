#include "QuillmereApplication.h"

#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include "ErrorBox.h"
#include "MainWindow.h"
#include "ProgramIcon.h"
#include "StartFiles.h"

namespace quillmere::ui {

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
        // From the event loop, once the window is on the screen: the busy
        // label and the dialogs then show over it.
        if (!files.isEmpty())
            QTimer::singleShot(0, &window, [&window, files] { OpenStartFiles(window, files); });
        app.exec();
    });
    return 0;
}

}  // namespace quillmere::ui
