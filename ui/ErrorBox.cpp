#include "ErrorBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace quillmere::ui {

QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString ErrorBoxText(const char* what) {
    QString text = QString::fromUtf8(what ? what : "");
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
    return text;
}

void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace quillmere::ui
