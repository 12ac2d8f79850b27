/*
 * Tests the window's building blocks without the main window: error text, table model, grid
 * painting, locale pictures and translation. The model tests change a TallyTable directly and then
 * call Refresh, which is what brings the model and its view up to date. The painting tests draw
 * into an image, or grab the header, and measure pixels against a known background, so they
 * tolerate small font differences but not a stray colour or a spill over the edge. The remaining
 * tests compare returned strings.
 */
#include "ComponentsTest.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/ErrorBox.h"
#include "ui/GridCellDelegate.h"
#include "ui/InterfaceLanguage.h"
#include "ui/QuillmereApplication.h"
#include "ui/SystemTextLocale.h"
#include "ui/TallyGridView.h"
#include "ui/TallyTableModel.h"

namespace quillmere::ui::test {

void ComponentsTest::errorBoxText_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    // "." is appended when the last character sorts above ".".
    QTest::newRow("letter") << QByteArray("abc") << QString("abc.");
    QTest::newRow("full stop") << QByteArray("abc.") << QString("abc.");
    // "!" is 0x21 and "." is 0x2E, so nothing is added; the hyphen, 0x2D, just misses and the
    // slash, 0x2F, is just above.
    QTest::newRow("exclamation below") << QByteArray("end!") << QString("end!");
    QTest::newRow("hyphen below") << QByteArray("a -") << QString("a -");
    QTest::newRow("slash above") << QByteArray("C:/") << QString("C:/.");
    QTest::newRow("digit above") << QByteArray("line 7") << QString("line 7.");
    QTest::newRow("trailing space") << QByteArray("x ") << QString("x ");
    // The comparison is by character code: "。" is U+3002, far above ".", and so gets a second full
    // stop.
    QTest::newRow("Japanese full stop") << QByteArray("保存できません。") << QString("保存できません。.");
    // With no last character to compare, the text stays empty.
    QTest::newRow("empty") << QByteArray("") << QString("");
}

void ComponentsTest::errorBoxText() {
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message.constData()), shown);
}

void ComponentsTest::modelFollowsTableChanges() {
    TallyTable table;
    table.SetColCount(5);
    table.SetRowCount(2);
    table.SetCell(0, 0, u"回答");
    table.SetCell(1, 1, u"A001");
    TallyTableModel model(table);
    // Attached before the first change so that it checks the signals of each later Refresh; this
    // mode turns an inconsistency into a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Table row 0 serves as the horizontal heading, so two table rows are one model row, and model
    // row 0 is table row 1.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("回答"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("A001"));
    QVERIFY(!(model.flags(model.index(0, 1)) & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));

    // Counts grow, shrink to the heading row alone, and grow again; texts
    // hidden by the counts come back.
    struct Step {
        int rows, cols;
    };
    // The pairs cover rows and columns growing or shrinking together, one staying while the other
    // changes, and a table of one heading cell. For example, 40 table rows must give 39 model
    // rows.
    for (const Step step : {Step{40, 9}, Step{1, 3}, Step{1, 1}, Step{12, 6}, Step{3, 6}}) {
        table.SetRowCount(step.rows);
        table.SetColCount(step.cols);
        model.Refresh();
        QCOMPARE(model.rowCount(), step.rows - 1);
        QCOMPARE(model.columnCount(), step.cols);
    }
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("A001"));
    table.SetCell(1, 1, u"B");
    // The spy starts after the resizing, so it counts only the signal for the one changed text;
    // the table's size is the same as at the last Refresh.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.Refresh();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("B"));
}

void ComponentsTest::modelRefreshKeepsScrollPosition() {
    TallyTable table;
    table.SetColCount(30);
    table.SetRowCount(200);
    TallyTableModel model(table);
    TallyGridView view;
    view.SetTableModel(&model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Set once the view is exposed, because a scroll bar limits its value to a range that depends
    // on the laid-out size.
    view.horizontalScrollBar()->setValue(5);
    view.verticalScrollBar()->setValue(50);
    // Each column gets a width of its own, so a mix-up would show: column 7 must still be 40 + 7 =
    // 47 after the refresh.
    for (int c = 0; c < 30; ++c) view.SetColWidths(c, 40 + c);

    table.SetRowCount(150);  // fewer rows, still more than fit
    table.SetColCount(31);
    table.SetCell(60, 3, u"x");
    model.Refresh();
    QCOMPARE(view.ScrollPosition(), QPoint(5, 50));
    QCOMPARE(view.ColWidths(7), 47);
}

void ComponentsTest::paintCell_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("centred");
    QTest::newRow("answer count column") << 0 << true;
    QTest::newRow("data column") << 1 << false;
}

void ComponentsTest::paintCell() {
    QFETCH(int, col);
    QFETCH(bool, centred);
    TallyTable table;
    table.SetColCount(2);
    table.SetRowCount(2);
    // Table row 1 is the model's row 0, which is the one painted below.
    table.SetCell(1, col, u"Wj出席");
    TallyTableModel model(table);
    GridCellDelegate delegate;

    const QRect cell(10, 10, 120, 24);
    QImage image(140, 44, QImage::Format_RGB32);
    // Magenta is neither the cell's background nor its text colour, so a pixel beyond the cell
    // shows whether it was painted over. The image leaves 10 pixels free on each side of the cell.
    image.fill(Qt::magenta);
    QStyleOptionViewItem option;
    option.rect = cell;
    // A selected, focused, current cell looks like any other.
    option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus;
    // A highlight drawn for the selected state would be blue and fail the grey check below.
    option.palette.setColor(QPalette::Highlight, Qt::blue);
    option.font.setPixelSize(40);  // the view's own font plays no part
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, col));
    }
    const QRgb white = qRgb(255, 255, 255);
    QCOMPARE(image.pixel(cell.topLeft()), white);
    QCOMPARE(image.pixel(cell.bottomRight()), white);
    QCOMPARE(image.pixel(cell.left() - 1, cell.top()), qRgb(255, 0, 255));
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed text edges are shades of grey, whose three channels lie close together;
            // pure blue would differ by 255.
            QVERIFY2(qAbs(c.red() - c.blue()) < 8 && qAbs(c.green() - c.blue()) < 8, "only black on white");
        }
    const QRect ink = InkBox(image, cell, white);
    QVERIFY(!ink.isEmpty());
    // The limit is well below the 40 pixels set in the option, so text in that font would be
    // caught.
    QVERIFY2(ink.height() <= 18, "13-pixel text");
    // Vertically centred.
    QVERIFY(qAbs((ink.top() - cell.top()) - (cell.bottom() - ink.bottom())) <= 3);
    if (centred) {
        QVERIFY(qAbs((ink.left() - cell.left()) - (cell.right() - ink.right())) <= 3);
    } else {
        QVERIFY2(ink.left() - cell.left() <= 2, "no margin at the left edge");
    }
}

void ComponentsTest::paintCellClipsAtItsEdge() {
    const QRect cell(5, 5, 40, 24);
    QImage image(200, 34, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    for (const bool centred : {false, true}) {
        {
            QPainter painter(&image);
            // The text is far wider than 40 pixels and has a line break, which must not start a
            // second line: the ink height below allows for one only.
            GridCellDelegate::PaintCell(&painter, cell, QStringLiteral("ABCDEFGHIJKLMNOP\nQRSTUVWXYZ"),
                                        centred, palette);
        }
        // With magenta as the background, the ink is everything painted, white included. The image
        // is not refilled for the second pass, so the box covers both.
        const QRect outside = InkBox(image, image.rect(), qRgb(255, 0, 255));
        QCOMPARE(outside, cell);  // nothing painted beyond the cell
        // One line, cut off at the right edge: ink reaches it, no ellipsis.
        const QRect ink = InkBox(image, cell, qRgb(255, 255, 255));
        QVERIFY(ink.height() <= 18);
        QVERIFY(ink.right() >= cell.right() - 2);
    }
}

void ComponentsTest::headingRowPaintedLikeCells() {
    TallyTable table;
    table.SetColCount(3);
    // With no data rows the model is empty, yet the heading must still be painted.
    table.SetRowCount(1);  // the heading row alone
    table.SetCell(0, 1, u"出席番号");
    TallyTableModel model(table);
    TallyGridView view;
    view.SetTableModel(&model);
    view.resize(300, 120);
    for (int c = 0; c < 3; ++c) view.SetColWidths(c, 80);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QHeaderView* header = view.horizontalHeader();
    // 24 pixels of cell, y from 0 to 23, and one for the grid line at y = 24.
    QCOMPARE(header->height(), 25);
    const QImage image = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Logical positions are used as image pixels, which holds at a device pixel ratio of 1.
    const QRect cell(header->sectionViewportPosition(1), 0, 80, 24);
    const QRgb white = qRgb(255, 255, 255);
    QCOMPARE(image.pixel(cell.left() + 1, cell.top() + 1), white);
    const QRect ink = InkBox(image, cell, white);
    QVERIFY(!ink.isEmpty());
    // Headings are centred in a data column too, unlike the cells beneath them.
    QVERIFY(qAbs((ink.left() - cell.left()) - (cell.right() - ink.right())) <= 3);
    // The grid lines below and to the right of the cell.
    QVERIFY(image.pixel(cell.left() + 2, 24) != white);
    QVERIFY(image.pixel(cell.right() + 1, 5) != white);
}

void ComponentsTest::windowsPicture_data() {
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("windows");
    QTest::newRow("date") << "yyyy/MM/dd"
                          << "yyyy/MM/dd";
    QTest::newRow("AM/PM") << "h:mm AP"
                           << "h:mm tt";
    QTest::newRow("lower am/pm") << "h:mm ap"
                                 << "h:mm tt";
    // The zone is dropped together with the space before it.
    QTest::newRow("time zone") << "HH:mm:ss t"
                               << "HH:mm:ss";
    // Quoted text passes through unchanged, so the literal h is not taken for an hour.
    QTest::newRow("quoted") << "H'h'mm"
                            << "H'h'mm";
}

void ComponentsTest::windowsPicture() {
    QFETCH(QString, qt);
    QFETCH(QString, windows);
    QCOMPARE(WindowsPicture(qt), windows);
}

void ComponentsTest::systemTextLocale() {
    // The locale is passed in explicitly, so the results do not depend on the machine's own
    // settings.
    const workbook::TextLocale japanese = SystemTextLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(QString::fromStdU16String(japanese.DecimalSeparator), QString("."));
    QCOMPARE(QString::fromStdU16String(japanese.ShortDate), QString("yyyy/MM/dd"));
    QCOMPARE(QString::fromStdU16String(japanese.LongTime), QString("H:mm:ss"));
    QCOMPARE(QString::fromStdU16String(japanese.AmDesignator), QString("午前"));

    const workbook::TextLocale german = SystemTextLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QString::fromStdU16String(german.DecimalSeparator), QString(","));
    QCOMPARE(QString::fromStdU16String(german.LongTime), QString("HH:mm:ss"));

    const workbook::TextLocale american = SystemTextLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(QString::fromStdU16String(american.LongTime), QString("h:mm:ss tt"));
    QCOMPARE(QString::fromStdU16String(american.PmDesignator), QString("PM"));
}

void ComponentsTest::japaneseTranslation() {
    // The cast gives null if the test program runs under another application class; the check
    // stops the test before the pointer is used.
    auto* app = qobject_cast<QuillmereApplication*>(qApp);
    QVERIFY(app);
    InstallTranslations(*app, Language::Japanese);
    // This context belongs to Qt's own button texts, so the check shows that Qt's Japanese
    // catalogue is loaded.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("キャンセル"));
}

}  // namespace quillmere::ui::test
