/*
 * Stops exceptions at the edge of an event handler and turns them into a modal message.
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>

#include "core/intake/CommandStopped.h"

namespace quillmere::ui {

// Drops the last suffix alone: "tool.v2.exe" gives "tool.v2".
QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString ErrorBoxText(const char* what) {
    QString text = QString::fromUtf8(what ? what : "");
    // back() needs a non-empty string, hence the order of the tests. Digits and letters sort above
    // ".", so "row 3" becomes "row 3.".
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
    return text;
}

void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const CommandStopped&) {
        // The user stopped the command: nothing went wrong.
    } catch (const std::exception& e) {
        ShowErrorBox(ErrorBoxText(e.what()));
    } catch (...) {
        ShowErrorBox(QString());
    }
}

}  // namespace quillmere::ui
