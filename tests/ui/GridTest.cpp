/*
 * Drives the two grids of a real main window with mouse releases, scroll bars and tool tip events,
 * and checks the cells they map to and the session tables they sort. init() gives each test and
 * data row a fresh window whose Members and Pending tables hold the same cells, then sets the
 * column widths. The test points are pixels worked out from those widths and rows 25 pixels high,
 * so changing either shifts the expected cells. Table rows count the heading as row 0, while the
 * model's rows and the vertical scroll position start at the first data row.
 */
#include "GridTest.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "UiTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/TallyGridView.h"

// Lets the test data carry a button through addColumn and QFETCH. It stands outside the namespaces
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace quillmere::ui::test {

namespace {

constexpr int kCols = 12;
constexpr int kRows = 30;
constexpr int kOrderCol = kCols - 1;  // the row's original place, "00" to "29"

// Column 0 50 pixels wide, the others 100: column c > 0 starts at
// x = 51 + (c - 1) * 101 when the view is not scrolled.
void SetWidths(TallyGridView* grid) {
    grid->SetColWidths(0, 50);
    for (int c = 1; c < kCols; ++c) grid->SetColWidths(c, 100);
}

// Keys repeat, so a sort must keep ties in their order to pass.
Text Key(int col, int row) {
    // The keys tell code unit order from other orders: "B" sorts before "a", "10" before "9", and
    // the emoji, whose first unit is D83D, before U+FF21, although its code point is higher.
    static const char16_t* const keys[] = {u"b",  u"",  u"a",          u"B",     u"ab",
                                           u"10", u"9", u"\U0001F600", u"\uFF21"};
    // Nine keys for 29 data rows, so some must repeat. Column 1 takes index (row * 3 + 1) % 9,
    // which runs 4, 7, 1 and then 4 again.
    return keys[(row * (col + 2) + col) % 9];
}

// The leading zero makes text order match row order, "02" before "10"; this holds up to row 99.
Text OrderText(int row) { return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0')).toStdU16String(); }

void Fill(TallyTable& table) {
    table.SetColCount(kCols);
    table.SetRowCount(kRows);
    for (int c = 0; c < kCols; ++c) table.SetCell(0, c, u"H" + Text(1, u'A' + c));
    for (int r = 1; r < kRows; ++r) {
        for (int c = 0; c < kOrderCol; ++c) table.SetCell(r, c, Key(c, r));
        table.SetCell(r, kOrderCol, OrderText(r));
    }
}

// Rows 1.. in the stable ascending order of column col (code units).
bool SortedBy(const TallyTable& table, int col) {
    // Starts at row 2 because each row is compared with the one above it and row 0 is the heading.
    // The tie rule expects a table that was in its first order before the sort, or a column
    // without ties.
    for (int r = 2; r < table.RowCount(); ++r) {
        const std::u16string_view a = table.Cell(r - 1, col);
        const std::u16string_view b = table.Cell(r, col);
        if (a > b || (a == b && table.Cell(r - 1, kOrderCol) > table.Cell(r, kOrderCol))) return false;
    }
    return table.Cell(0, col) == u"H" + Text(1, u'A' + col);  // the heading stayed
}

// Also holds for a table sorted by kOrderCol, since that restores the first order.
bool Untouched(const TallyTable& table) {
    for (int r = 1; r < table.RowCount(); ++r)
        if (table.Cell(r, kOrderCol) != OrderText(r)) return false;
    return true;
}

}  // namespace

void GridTest::init() {
    window_ = ShownMainWindow();
    QVERIFY(window_);
    Fill(window_->Session().Members);
    Fill(window_->Session().Pending);
    window_->RefreshGrids();
    SetWidths(Grid(1));
    SetWidths(Grid(2));
}

void GridTest::cleanup() { window_.reset(); }

// Looks the view up by object name: 1 gives the view of all members, any other number the pending
// one. The window owns the view, so don't keep the pointer past cleanup().
TallyGridView* GridTest::Grid(int n) const {
    return window_->findChild<TallyGridView*>(n == 1 ? "StringGrid1" : "StringGrid2");
}

void GridTest::ScrollHidden2(int firstCol) {
    // The pending view is scrolled while it is shown, then hidden again.
    window_->findChild<QRadioButton*>("RadioButton2")->click();
    // A scroll bar clamps its value to its range, so in a very wide window this could stop short
    // of firstCol. The comparison below catches that and shows that hiding the view keeps its
    // position.
    Grid(2)->horizontalScrollBar()->setValue(firstCol);
    window_->findChild<QRadioButton*>("RadioButton1")->click();
    QVERIFY(Grid(2)->isHidden());
    QCOMPARE(Grid(2)->ScrollPosition().x(), firstCol);
}

void GridTest::mouseToCell_data() {
    QTest::addColumn<QPoint>("scroll");  // first column, first data row in view
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");
    const QPoint none(-1, -1);
    QTest::newRow("heading, column 0") << QPoint() << QPoint(1, 1) << QPoint(0, 0);
    // A row or column includes the line at its end: the heading row covers y = 0 to 24 and column
    // 0 covers x = 0 to 50.
    QTest::newRow("heading line") << QPoint() << QPoint(50, 24) << QPoint(0, 0);
    QTest::newRow("column 0 line to column 1") << QPoint() << QPoint(51, 24) << QPoint(1, 0);
    QTest::newRow("first data row") << QPoint() << QPoint(51, 25) << QPoint(1, 1);
    QTest::newRow("row line") << QPoint() << QPoint(10, 49) << QPoint(0, 1);
    QTest::newRow("second data row") << QPoint() << QPoint(10, 50) << QPoint(0, 2);
    QTest::newRow("above the view") << QPoint() << QPoint(160, -40) << QPoint(2, 0);
    QTest::newRow("left of the view") << QPoint() << QPoint(-1, 10) << none;
    // Column 11 starts at 51 + 10 * 101 = 1061 and ends with its line at 1161, whether or not the
    // window is wide enough to show it.
    QTest::newRow("last column, out of sight") << QPoint() << QPoint(1161, 10) << QPoint(11, 0);
    QTest::newRow("past the last column") << QPoint() << QPoint(1162, 10) << none;
    // Table row r starts at 25 * r, so 725 is row 29, the last, and 750 is past it.
    QTest::newRow("last row") << QPoint() << QPoint(10, 25 + 28 * 25) << QPoint(0, 29);
    QTest::newRow("past the last row") << QPoint() << QPoint(10, 25 + 29 * 25) << none;
    QTest::newRow("scrolled heading") << QPoint(2, 3) << QPoint(1, 1) << QPoint(2, 0);
    // With column 2 first, column 3 starts at x = 101. The first data row in view is number 3
    // counted from 0, which is table row 4.
    QTest::newRow("scrolled data") << QPoint(2, 3) << QPoint(101, 30) << QPoint(3, 4);
    // Columns 2 to 11 take 10 * 101 = 1010 pixels, so x = 1010 is the first one past them.
    QTest::newRow("scrolled, past the last column") << QPoint(2, 3) << QPoint(1010, 10) << none;
    QTest::newRow("scrolled, left of the view") << QPoint(2, 3) << QPoint(-1, 30) << none;
}

void GridTest::mouseToCell() {
    QFETCH(QPoint, scroll);
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    TallyGridView* grid = Grid(1);
    grid->horizontalScrollBar()->setValue(scroll.x());
    grid->verticalScrollBar()->setValue(scroll.y());
    // Fails here if the window is so large that the scroll bars clamp the values, since the
    // expected cells would no longer apply.
    QCOMPARE(grid->ScrollPosition(), scroll);
    QCOMPARE(grid->MouseToCell(point.x(), point.y()), cell);
}

void GridTest::releaseSortsBothTables_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("sortedBy");  // -1: nothing moves
    for (const auto& [name, button] : {std::pair{"left", Qt::LeftButton}, std::pair{"right", Qt::RightButton},
                                       std::pair{"middle", Qt::MiddleButton}}) {
        QTest::addRow("%s on heading 3", name) << button << QPoint(51 + 2 * 101 + 5, 12) << 3;
        QTest::addRow("%s on a data row", name) << button << QPoint(60, 40) << -1;
        QTest::addRow("%s left of the view", name) << button << QPoint(-5, 12) << -1;
    }
    // Only a left press captures the mouse: its release above the view still
    // belongs to the view and maps to the heading row.
    QTest::newRow("left above the view") << Qt::LeftButton << QPoint(60, -20) << 1;
    QTest::newRow("right above the view") << Qt::RightButton << QPoint(60, -20) << -1;
    QTest::newRow("heading 0") << Qt::LeftButton << QPoint(20, 3) << 0;
}

void GridTest::releaseSortsBothTables() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, point);
    QFETCH(int, sortedBy);
    ReleaseAt(Grid(1), button, point);
    const TallyTable& all = window_->Session().Members;
    const TallyTable& pending = window_->Session().Pending;
    if (sortedBy < 0) {
        QVERIFY(Untouched(all));
        QVERIFY(Untouched(pending));
        return;
    }
    QVERIFY(!Untouched(all));
    QVERIFY(SortedBy(all, sortedBy));
    QVERIFY(SortedBy(pending, sortedBy));
    // The view shows the new order.
    QCOMPARE(Grid(1)->model()->index(0, sortedBy).data().toString().toStdU16String(), all.Cell(1, sortedBy));
    // A second sort by the same column changes nothing.
    const TextList before = all.Rows(5);
    ReleaseAt(Grid(1), button, point);
    QCOMPARE(all.Rows(5), before);
}

void GridTest::hiddenViewMapsByItsOwnScroll() {
    ScrollHidden2(2);
    const TallyTable& all = window_->Session().Members;
    const TallyTable& pending = window_->Session().Pending;

    // Over heading 1 of the all-members view, heading 2 + 0 of the pending one.
    ReleaseAt(Grid(1), Qt::LeftButton, QPoint(60, 10));
    // x = 60 is in column 1 when unscrolled (51 to 151), but in a view that starts at column 2 it
    // falls in that first column (0 to 100).
    QVERIFY(SortedBy(all, 1));
    QVERIFY(SortedBy(pending, 2));

    // Column 11 of the all-members view lies past the pending view's last
    // column: only the all-members table is sorted.
    const TextList pendingBefore = pending.Rows(7);
    // x = 1100 is in column 11 here (1061 to 1161), while the pending view's columns 2 to 11 end
    // at 1009. Members was just sorted by column 1, so the check on kOrderCol needs a second sort
    // to pass.
    ReleaseAt(Grid(1), Qt::LeftButton, QPoint(1100, 10));
    QVERIFY(SortedBy(all, kOrderCol));
    QCOMPARE(pending.Rows(7), pendingBefore);
}

void GridTest::viewSwitchKeepsScrollPositions() {
    auto* all = window_->findChild<QRadioButton*>("RadioButton1");
    auto* pendingOnly = window_->findChild<QRadioButton*>("RadioButton2");
    Grid(1)->horizontalScrollBar()->setValue(3);
    Grid(1)->verticalScrollBar()->setValue(4);
    pendingOnly->click();
    QVERIFY(Grid(1)->isHidden());
    QVERIFY(Grid(2)->isVisible());
    Grid(2)->verticalScrollBar()->setValue(7);
    all->click();
    QVERIFY(Grid(1)->isVisible());
    QVERIFY(Grid(2)->isHidden());
    QCOMPARE(Grid(1)->ScrollPosition(), QPoint(3, 4));
    pendingOnly->click();
    QCOMPARE(Grid(2)->ScrollPosition(), QPoint(0, 7));
    // The tables were not touched.
    QVERIFY(Untouched(window_->Session().Members));
}

void GridTest::headingOnlyTableStaysFixedAndSorts() {
    window_->findChild<QRadioButton*>("RadioButton2")->click();
    TallyTable& pending = window_->Session().Pending;
    // Leaves the heading alone: the model then has no rows, yet the header must still answer for
    // its columns.
    pending.SetRowCount(1);
    window_->RefreshGrids();
    QCOMPARE(Grid(2)->model()->rowCount(), 0);
    QCOMPARE(Grid(2)->model()->headerData(2, Qt::Horizontal).toString(), QString("HC"));
    QCOMPARE(Grid(2)->MouseToCell(160, 10), QPoint(2, 0));
    QCOMPARE(Grid(2)->MouseToCell(160, 30), QPoint(-1, -1));

    pending.SetRowCount(kRows);
    window_->RefreshGrids();
    QCOMPARE(Grid(2)->model()->rowCount(), kRows - 1);
    // The roles are swapped here: the pending view is shown and the other one hidden. Neither is
    // scrolled sideways, so x = 160 is column 2 in both.
    ReleaseAt(Grid(2), Qt::RightButton, QPoint(160, 10));
    QVERIFY(SortedBy(pending, 2));
    QVERIFY(SortedBy(window_->Session().Members, 2));
}

void GridTest::cutTextToolTip_data() {
    QTest::addColumn<bool>("heading");  // a point on the heading row, else on the data rows
    QTest::addColumn<QPoint>("point");  // in the viewport of the heading or of the rows
    QTest::addColumn<QPoint>("cell");   // the table cell given the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");  // empty: no tool tip
    const QString longText = QStringLiteral("遅れて行きます。駐車場を使います。予定が変わりました。");
    // Column 1 is 100 pixels wide from x = 51; column 2 from x = 152.
    QTest::newRow("cut cell") << false << QPoint(60, 5) << QPoint(1, 1) << longText << longText;
    QTest::newRow("cell that fits") << false << QPoint(60, 5) << QPoint(1, 1) << "はい"
                                    << "";
    // The text is short, but the cell can't show its line break, so a tip with the real text is
    // expected. y = 30 is the second data row because the rows' viewport begins below the heading.
    QTest::newRow("line break shown as a space") << false << QPoint(160, 30) << QPoint(2, 2) << "a\nb"
                                                 << "a\nb";
    QTest::newRow("cut count column") << false << QPoint(5, 5) << QPoint(0, 1) << "1234567890123"
                                      << "1234567890123";
    QTest::newRow("past the last column") << false << QPoint(1200, 5) << QPoint(1, 1) << longText << "";
    QTest::newRow("cut heading") << true << QPoint(160, 5) << QPoint(2, 0) << longText << longText;
    QTest::newRow("heading that fits") << true << QPoint(160, 5) << QPoint(2, 0) << "参加"
                                       << "";
    QTest::newRow("past the last heading") << true << QPoint(1200, 5) << QPoint(2, 0) << longText << "";
}

void GridTest::cutTextToolTip() {
    QFETCH(bool, heading);
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    // The test's cell is a point of column and row, as MouseToCell returns it, while SetCell takes
    // the row first.
    window_->Session().Members.SetCell(cell.y(), cell.x(), text.toStdU16String());
    window_->RefreshGrids();
    TallyGridView* grid = Grid(1);
    QWidget* target = heading ? grid->horizontalHeader()->viewport() : grid->viewport();
    // Tool tips are shared by the whole application, so one left from an earlier row could be
    // taken for this row's.
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &event);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
    QToolTip::hideText();
}

}  // namespace quillmere::ui::test
