#include "QuillmereApplication.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <exception>

#include "ErrorBox.h"
#include "ProgramIcon.h"
#include "TForm1.h"

namespace quillmere::ui {

QuillmereApplication::QuillmereApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuillmereApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowErrorBox(ErrorBoxText(e.what()));
    } catch (...) {
        ShowErrorBox(QString());
    }
    return false;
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
    try {
        app.LoadJapaneseTranslation();
        app.setWindowIcon(ProgramIcon());
        TForm1 form;
        form.show();
        app.exec();
    } catch (const std::exception& e) {
        ShowErrorBox(ErrorBoxText(e.what()));
    } catch (...) {
        ShowErrorBox(QString());
    }
    return 0;
}

}  // namespace quillmere::ui
