#include "QuillmereApplication.h"

#include <QTimer>

#include "ErrorBox.h"
#include "InterfaceLanguage.h"
#include "MainWindow.h"
#include "ProgramIcon.h"
#include "StartFiles.h"
#include "WindowGeometry.h"

namespace quillmere::ui {

QuillmereApplication::QuillmereApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuillmereApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

int RunProgram(QuillmereApplication& app, const QStringList& files) {
    RunHandler([&app, &files] {
        InstallTranslations(app, StartLanguage());
        app.setWindowIcon(ProgramIcon());
        MainWindow window;
        RestoreWindowGeometry(window);
        window.show();
        // From the event loop, once the window is on the screen: the busy
        // label and the dialogs then show over it.
        if (!files.isEmpty())
            QTimer::singleShot(0, &window, [&window, files] { OpenStartFiles(window, files); });
        app.exec();
        SaveWindowGeometry(window);
    });
    return 0;
}

}  // namespace quillmere::ui
