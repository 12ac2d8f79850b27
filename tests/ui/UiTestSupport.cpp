/*
 * Plays the user for the window tests: it answers modal dialogs, drops files, releases mouse
 * buttons, and reads back texts and pixels. A modal dialog holds up the code that opened it, so a
 * test sets up the answer first and then triggers the command. DropPlatformNoise filters the
 * messages on their way to the test's log.
 */
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ui/HeadingRowHeader.h"
#include "ui/MainWindow.h"
#include "ui/TallyGridView.h"

namespace quillmere::ui::test {

std::unique_ptr<MainWindow> ShownMainWindow() {
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
}

// The record is shared with the waiting answer, so it stays valid whichever side lets go first.
// Its seen turns true only when a box came up.
std::shared_ptr<SeenBox> AnswerNextBox(QMessageBox::StandardButton button, int timeoutMs) {
    auto seen = std::make_shared<SeenBox>();
    AnswerNextModal<QMessageBox>(
        [seen, button](QMessageBox* box) {
            *seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            // Comes after the recording, as the click closes the box. The box must offer this
            // button: button() gives null for one it lacks.
            box->button(button)->click();
        },
        timeoutMs);
    return seen;
}

void AnswerFileDialog(const QString& path) {
    AnswerNextModal<QFileDialog>([path](QFileDialog* dialog) {
        // A dialog shown again still has the file chosen the time before
        // selected, and may put it back into the name field when its folder
        // has loaded: the new file is selected first.
        dialog->selectFile(path);
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
        // accept() is protected in QFileDialog, so it is called by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

QString ExampleWorkbook(const QString& name) { return QStringLiteral(QUILLMERE_EXAMPLES_DIR "/") + name; }

bool SaveWindowsPicture(QWidget& window, QWidget& other, const QString& path) {
    const QPixmap main = window.grab();
    const QPixmap list = other.grab();
    // Widths of 640 and 200 put other at x = 500, ending 60 pixels past window's right edge. The
    // extra pixel in the picture's size holds the outline drawn around other.
    const QPoint at(main.width() - list.width() + 60, main.height() + 10);
    QPixmap shot(std::max(main.width(), at.x() + list.width()) + 1, at.y() + list.height() + 1);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, main);
    painter.drawPixmap(at, list);
    painter.setPen(Qt::darkGray);
    painter.drawRect(QRect(QPoint(0, 0), main.size()).adjusted(0, 0, -1, -1));
    painter.drawRect(QRect(at, list.size()).adjusted(-1, -1, 0, 0));
    painter.end();
    return shot.toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).save(path);
}

QString ShownProgress(const MainWindow& window) {
    const auto* label = window.findChild<QLabel*>("AnswerProgress");
    // A hidden label gives an empty string, whatever text it still holds.
    return label->isVisibleTo(&window) ? label->text() : QString();
}

EveryBoxAnswerer::EveryBoxAnswerer(QMessageBox::StandardButton button) {
    QObject::connect(&timer_, &QTimer::timeout, [this, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        Texts.push_back(box->text());
        QAbstractButton* press = box->button(button);
        // A box without the wanted button gets its first one pressed, so that it does not hold up
        // the test.
        if (!press && !box->buttons().isEmpty()) press = box->buttons().front();
        if (press) press->click();
    });
    timer_.start(10);
}

EveryBoxAnswerer::~EveryBoxAnswerer() { timer_.stop(); }

// Returns an empty path when the file does not open or takes fewer bytes than given.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

QList<QUrl> Files(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
    return urls;
}

bool DragAndDrop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint pos = target->rect().center();
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // As in a real drag, a target that refuses the enter gets no drop.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

void ReleaseAt(TallyGridView* view, Qt::MouseButton button, QPoint client) {
    QWidget* target =
        client.y() < HeadingRowHeader::kHeight ? view->horizontalHeader()->viewport() : view->viewport();
    // client counts from inside the view's frame, the event from target's corner. With a frame of
    // 1 and target at (1, 21), origin is (0, 20), and client (5, 30) arrives as (5, 10).
    const QPoint origin = target->mapTo(view, QPoint(0, 0)) - QPoint(view->frameWidth(), view->frameWidth());
    QTest::mouseRelease(target, button, {}, client - origin);
}

// Ink at (3, 4) and (7, 5) gives a box at (3, 4), 5 wide and 2 high; no ink gives a null
// rectangle. rect must lie inside the image.
QRect InkBox(const QImage& image, const QRect& rect, QRgb background) {
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace quillmere::ui::test

namespace quillmere::ui::test {

namespace {
QtMessageHandler testHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (message.contains(QLatin1String("does not support raise()"))) return;  // a drop raises the window
    if (testHandler) testHandler(type, context, message);
}
}  // namespace

void DropPlatformNoise() {
    QtMessageHandler previous = qInstallMessageHandler(FilterMessage);
    // A repeated call can get the filter itself back; stored, it would make FilterMessage call
    // itself without end.
    if (previous != FilterMessage) testHandler = previous;
}

}  // namespace quillmere::ui::test
