/*
 * Loads a small roster and export from a temporary directory, changes the files on disk, and
 * checks that the window reads them again into a fresh tally. The reading is started by the
 * Refresh command, by RefreshFromDisk, or by the file watch after its settle time. Each test
 * begins with the same pair of files and a new window; LoadBoth takes them in through the dialogs,
 * and WriteExport or ReplaceByRename supplies new contents. Counts of the Refreshed signal show
 * how often a refresh ran.
 */
#include "RefreshTest.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "UiTestSupport.h"
#include "fixtures/TextWorkbook.h"
#include "ui/StatusLine.h"
#include "ui/TallyGridView.h"

namespace quillmere::ui::test {

namespace {

using quillmere::test::FixtureSheet;

// Twelve members; names run backwards, so that sorting by them reverses
// the roster's order.
FixtureSheet Roster() {
    // Names run from 名前99 for S101 down to 名前88 for S112. All have two digits, so comparing them
    // as text gives the numeric order.
    FixtureSheet sheet{"Sheet1", {{"id", "氏名"}}};
    for (int i = 1; i <= 12; ++i)
        sheet.Rows.push_back({"S" + std::to_string(100 + i), "名前" + std::to_string(100 - i)});
    return sheet;
}

// Makes one response row for each key, with only the key and one answer filled in; a key given
// twice stands in two rows.
FixtureSheet Export(const std::vector<std::string>& keys) {
    FixtureSheet sheet{"Form1", {{"開始", "完了", "学籍番号", "名前", "Q1"}}};
    for (const std::string& key : keys) sheet.Rows.push_back({"", "", key, "", "はい"});
    return sheet;
}

// Writes the file elsewhere and renames it over path, as a download does.
void ReplaceByRename(const QString& path, const FixtureSheet& sheet) {
    // The path then names a different file, whereas WriteExport keeps the file and changes its
    // contents; a watch has to follow both. A rename does not copy, so both places must be on one
    // file system, and it throws if it fails.
    const std::string written = quillmere::test::WriteXlsx("replacement.xlsx", {sheet});
    std::filesystem::rename(written, path.toStdString());
}

QString Note(MainWindow& window) { return window.findChild<StatusLine*>("StatusLine")->currentMessage(); }

}  // namespace

void RefreshTest::initTestCase() { DropPlatformNoise(); }

void RefreshTest::init() {
    QVERIFY(dir_.isValid());
    window_ = ShownMainWindow();
    QVERIFY(window_);
    roster_ = dir_.filePath("roster.xlsx");
    export_ = dir_.filePath("export.xlsx");
    // The directory outlives the single test and QFile::copy refuses to overwrite, so the previous
    // test's roster has to go first.
    QFile::remove(roster_);
    QVERIFY(
        QFile::copy(QString::fromStdString(quillmere::test::WriteXlsx("roster.xlsx", {Roster()})), roster_));
    WriteExport({"S101", "S102"});
}

void RefreshTest::cleanup() {
    // Runs after a failed test too, so a watch left on by an early return is switched off here,
    // while the window still exists.
    window_->findChild<QAction*>("WatchFiles")->setChecked(false);
    window_.reset();
}

void RefreshTest::WriteExport(const std::vector<std::string>& keys) {
    const std::string written = quillmere::test::WriteXlsx("export.xlsx", {Export(keys)});
    QFile file(export_);
    // Opening empties the file, and the new bytes are all out only when it closes at the end of
    // this function, so one call can raise more than one change notice.
    QVERIFY(file.open(QIODevice::WriteOnly));  // the same file, written over
    QFile source(QString::fromStdString(written));
    QVERIFY(source.open(QIODevice::ReadOnly));
    file.write(source.readAll());
}

void RefreshTest::LoadBoth() {
    // The answer is prepared before the command is triggered: the dialog is modal, and trigger
    // does not return while it is open.
    AnswerFileDialog(roster_);
    window_->findChild<QAction*>("F1Open")->trigger();
    AnswerFileDialog(export_);
    window_->findChild<QAction*>("F2Open")->trigger();
    QCOMPARE(window_->Session().Sources.size(), 1u);
}

// The refresh gives today's tally without a question, in the order the
// user sorted, in the view and at the scroll position the user left.
void RefreshTest::refreshFollowsTheFilesKeepingViewOrderAndScroll() {
    auto* refresh = window_->findChild<QAction*>("Refresh");
    QVERIFY(!refresh->isEnabled());  // nothing to refresh before a roster
    QCOMPARE(refresh->shortcut(), QKeySequence(Qt::Key_F5));
    LoadBoth();
    QVERIFY(refresh->isEnabled());
    auto* grid = window_->findChild<TallyGridView*>("StringGrid2");
    window_->findChild<QRadioButton*>("RadioButton2")->click();
    // Clicks in the heading row, 60 pixels past the first two columns and so on the third.
    ReleaseAt(grid, Qt::LeftButton, QPoint(60 + grid->columnWidth(0) + grid->columnWidth(1), 10));  // 氏名
    // The reference is read again after the refresh, so the later checks see the new tally.
    const TallySession& session = window_->Session();
    QCOMPARE(session.Pending.Cell(1, 1), u"S112");  // 名前88 first
    // A low window makes the ten pending members overflow the grid, so that there is a scroll
    // position to keep.
    window_->resize(563, 200);
    grid->verticalScrollBar()->setValue(2);

    WriteExport({"S101", "S102", "S112", "S111"});
    QSignalSpy refreshed(window_.get(), &MainWindow::Refreshed);
    auto box = AnswerNextBox(QMessageBox::Ok, 300);
    refresh->trigger();
    // Compared without waiting: the refresh has finished when trigger returns.
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(session.Members.Cell(12, 0), u"1");
    // The heading row and the 8 of 12 members who have not responded. S111 and S112 have left, so
    // S110 with 名前90 comes first; in the roster's order it would be S103.
    QCOMPARE(session.Pending.RowCount(), 9);
    QCOMPARE(session.Pending.Cell(1, 1), u"S110");  // still by 氏名
    QVERIFY(grid->isVisible());
    // With the list down from ten members to eight, position 2 may lie beyond the new maximum.
    QCOMPARE(grid->verticalScrollBar()->value(), std::min(2, grid->verticalScrollBar()->maximum()));
    QCOMPARE(ShownProgress(*window_), QString("回答済み 4 / 12 人（33.3%）"));
    QTest::qWait(350);
    QVERIFY(!box->seen);
}

void RefreshTest::aSourceGoneIsNamedAndTheRestGoIn() {
    LoadBoth();
    QVERIFY(QFile::remove(export_));
    // A missing source does not make the refresh fail: it returns true, and the count of S101 goes
    // blank, since answers read earlier are not carried over.
    QVERIFY(window_->RefreshFromDisk());
    QVERIFY2(Note(*window_).startsWith("開けませんでした: export.xlsx: "), qPrintable(Note(*window_)));
    QCOMPARE(window_->Session().Members.Cell(1, 0), u"");
    QCOMPARE(window_->Session().Sources.size(), 1u);  // tried again next time

    WriteExport({"S105"});
    QVERIFY(window_->RefreshFromDisk());
    QCOMPARE(window_->Session().Members.Cell(5, 0), u"1");
}

void RefreshTest::watchingRefreshesOnceForAWriteAndOnceForAReplace() {
    window_->SetWatchSettleTime(100);
    // Switched on before anything is loaded, so files taken in afterwards have to join the watch.
    window_->findChild<QAction*>("WatchFiles")->setChecked(true);
    LoadBoth();
    QSignalSpy refreshed(window_.get(), &MainWindow::Refreshed);

    WriteExport({"S101", "S102", "S103"});
    QTRY_COMPARE(refreshed.count(), 1);
    QCOMPARE(window_->Session().Members.Cell(3, 0), u"1");
    QVERIFY2(Note(*window_).startsWith("更新しました（"), qPrintable(Note(*window_)));

    // The new export holds S104 alone. S101 going blank below shows that the tally is built anew
    // and not added to the earlier one.
    ReplaceByRename(export_, Export({"S104"}));
    QTRY_COMPARE(refreshed.count(), 2);
    QCOMPARE(window_->Session().Members.Cell(4, 0), u"1");
    QCOMPARE(window_->Session().Members.Cell(1, 0), u"");
    // Four times the settle time, so a second refresh set off by the same replacement would have
    // shown by now.
    QTest::qWait(400);
    QCOMPARE(refreshed.count(), 2);  // once each, no echo of its own reading

    window_->findChild<QAction*>("WatchFiles")->setChecked(false);
    WriteExport({"S105"});
    QTest::qWait(400);
    QCOMPARE(refreshed.count(), 2);
}

void RefreshTest::watchingWaitsWhileADialogIsOpen() {
    window_->SetWatchSettleTime(50);
    window_->findChild<QAction*>("WatchFiles")->setChecked(true);
    LoadBoth();
    QSignalSpy refreshed(window_.get(), &MainWindow::Refreshed);
    QMessageBox box(QMessageBox::NoIcon, "modal", "modal", QMessageBox::Ok, window_.get());
    // Stays -1 if the second timer does not run, which the comparison with 0 would reveal.
    int whileOpen = -1;
    // Both timers fire inside box.exec(), so the write happens while the dialog is open. The count
    // is taken at 500 ms, ten times the settle time, when a refresh that did not wait would
    // already have come.
    QTimer::singleShot(0, this, [this] { WriteExport({"S101", "S102", "S103"}); });
    QTimer::singleShot(500, &box, [&] {
        whileOpen = refreshed.count();
        box.accept();
    });
    box.exec();
    QCOMPARE(whileOpen, 0);
    // The change is held, not dropped: one refresh follows once the dialog has closed.
    QTRY_COMPARE(refreshed.count(), 1);
}

// Adding an export already taken in says which command gives today's tally;
// the add itself goes on as ever.
void RefreshTest::addingASourceAgainPointsToTheRefresh() {
    LoadBoth();
    QString noteAtQuestion;
    // The note is read while the question is still open, because a message shown after the merge
    // may replace it.
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
        noteAtQuestion = Note(*window_);
        box->button(QMessageBox::Yes)->click();
    });
    AnswerFileDialog(export_);
    window_->findChild<QAction*>("F2Open")->trigger();
    QCOMPARE(noteAtQuestion, QString("このファイルはすでに取り込まれています。最新の内容にするには［最新の内"
                                     "容に更新］を使ってください。"));
    // S101 stands once in the export, and the file has now been counted twice: 1 + 1.
    QCOMPARE(window_->Session().Members.Cell(1, 0), u"2");
}

}  // namespace quillmere::ui::test
