#pragma once

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

class QImage;
class QRect;
class QTemporaryDir;

namespace quillmere::ui {
class MainWindow;
class TallyGridView;
}  // namespace quillmere::ui

namespace quillmere::ui::test {

// Answers the next modal dialog of type T when it comes up: a timer polls for
// it and hands it to answer, which must close it. Gives up after timeoutMs.
template <class T>
void AnswerNextModal(std::function<void(T*)> answer, int timeoutMs = 10000) {
    auto* timer = new QTimer(qApp);
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, waited, answer, timeoutMs] {
        *waited += timer->interval();
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (*waited < timeoutMs) return;
        } else {
            answer(dialog);
        }
        timer->stop();
        timer->deleteLater();
        delete waited;
    });
    timer->start(10);
}

// A new main window, shown and on the screen; nothing when it did not come up.
std::unique_ptr<MainWindow> ShownMainWindow();

// What a message box showed, once it came up.
struct SeenBox {
    bool seen = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box by pressing button, noting what it showed.
// To check that none comes up, give a short timeout and wait past it.
std::shared_ptr<SeenBox> AnswerNextBox(QMessageBox::StandardButton button, int timeoutMs = 10000);

// Answers every message box that comes up while it lives by pressing button
// (else the box's first button), noting each text: for commands that must
// ask a given number of questions, without hanging when they ask more.
class EveryBoxAnswerer {
public:
    explicit EveryBoxAnswerer(QMessageBox::StandardButton button);
    ~EveryBoxAnswerer();
    EveryBoxAnswerer(const EveryBoxAnswerer&) = delete;
    EveryBoxAnswerer& operator=(const EveryBoxAnswerer&) = delete;

    QStringList Texts;

private:
    QTimer timer_;
};

// A picture of window with other below it, overlapping its right edge, each
// framed, saved at path with a palette (grey text on white needs no more:
// a third of the bytes). False when it could not be saved.
bool SaveWindowsPicture(QWidget& window, QWidget& other, const QString& path);

// The progress the status line shows; empty when it shows none.
QString ShownProgress(const MainWindow& window);

// Answers the next file dialog with path, typed in as the user would.
void AnswerFileDialog(const QString& path);

// The example workbook of that name (examples/).
QString ExampleWorkbook(const QString& name);

// Writes bytes to a new file of that name in folder; its path, or empty
// when it could not be written.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes);

// Local files as a drop carries them.
QList<QUrl> Files(const QStringList& paths);

// Drags urls over target and drops them there; answers whether the target
// took the drag, and so the drop.
bool DragAndDrop(QWidget* target, const QList<QUrl>& urls);

// Sends a release of button to the view at client point (x, y): to the
// heading row's widget for y < 25, else to the data area.
void ReleaseAt(TallyGridView* view, Qt::MouseButton button, QPoint client);

// The bounding box of the pixels in rect that differ from background.
QRect InkBox(const QImage& image, const QRect& rect, QRgb background);

}  // namespace quillmere::ui::test

namespace quillmere::ui::test {

// Drops the offscreen platform's notes, given on every window shown and every
// window raised, that it cannot pass size hints on or raise a window. Call from initTestCase, after Qt Test
// has installed its own message handler.
void DropPlatformNoise();

}  // namespace quillmere::ui::test
