#include "QuillmereApplication.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "ErrorBox.h"
#include "MainWindow.h"
#include "ProgramIcon.h"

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

int RunProgram(QuillmereApplication& app) {
    RunHandler([&app] {
        app.LoadJapaneseTranslation();
        app.setWindowIcon(ProgramIcon());
        MainWindow window;
        window.show();
        app.exec();
    });
    return 0;
}

}  // namespace quillmere::ui
