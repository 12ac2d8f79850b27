#include "UiTestSupport.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>

#include "ui/HeadingRowHeader.h"
#include "ui/TallyGridView.h"

namespace quillmere::ui::test {

void ReleaseAt(TallyGridView* view, Qt::MouseButton button, QPoint client) {
    QWidget* target =
        client.y() < HeadingRowHeader::kHeight ? view->horizontalHeader()->viewport() : view->viewport();
    const QPoint origin = target->mapTo(view, QPoint(0, 0)) - QPoint(view->frameWidth(), view->frameWidth());
    QTest::mouseRelease(target, button, {}, client - origin);
}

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
    if (previous != FilterMessage) testHandler = previous;
}

}  // namespace quillmere::ui::test
