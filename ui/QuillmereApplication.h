#pragma once

#include <QApplication>
#include <QStringList>

namespace quillmere::ui {

// The application object. An exception that escapes an event handler is
// caught here, shown in the error box, and the event loop goes on with the
// next event.
class QuillmereApplication : public QApplication {
    Q_OBJECT
public:
    QuillmereApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Start-up and the event loop: the translations of the language the user
// chose or the system prefers (StartLanguage), the main window, then the workbooks named on
// the command line (files, in order; OpenStartFiles), then the loop until it
// closes. The window comes back where it was closed last time
// (WindowGeometry). An
// exception that escapes start-up is shown in the error box (one not derived
// from std::exception with an empty text). Always returns 0.
int RunProgram(QuillmereApplication& app, const QStringList& files = {});

}  // namespace quillmere::ui
