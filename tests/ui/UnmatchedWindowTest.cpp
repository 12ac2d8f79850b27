#include "UnmatchedWindowTest.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <algorithm>

#include "UiTestSupport.h"
#include "ui/KeyColumnDialog.h"
#include "ui/StartFiles.h"
#include "ui/TallyGridView.h"
#include "ui/UnmatchedWindow.h"

namespace quillmere::ui::test {

namespace {

const QString kRoster = ExampleWorkbook("roster.xlsx");
const QString kForms = ExampleWorkbook("forms.xlsx");

UnmatchedWindow* FindUnmatchedWindow(const MainWindow& window) {
    return window.findChild<UnmatchedWindow*>("UnmatchedWindow");
}

// The window's table as the user sees it, a row a line: "file|row|key|suggestion".
QStringList ShownRows(const UnmatchedWindow& unmatched) {
    const QAbstractItemModel* model = unmatched.findChild<QTableView*>("UnmatchedTable")->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col)
            cells << model->index(row, col).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// The count on the status line; empty when it shows none.
QString ShownCount(const MainWindow& window) {
    const auto* label = window.findChild<QLabel*>("UnmatchedCount");
    return label->isVisibleTo(&window) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                       : QString();
}

void Merge(MainWindow& window, const QString& path) {
    AnswerFileDialog(path);
    window.findChild<QAction*>("F2Open")->trigger();
}

// Merges a table of any layout, confirming the key column proposed.
void MergeAnyLayout(MainWindow& window, const QString& path) {
    AnswerNextModal<KeyColumnDialog>([](KeyColumnDialog* dialog) { dialog->accept(); });
    AnswerFileDialog(path);
    window.findChild<QAction*>("OpenOtherResponses")->trigger();
}

void ClickHeading(QTableView* view, int column) {
    QHeaderView* header = view->horizontalHeader();
    const QPoint point(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

}  // namespace

void UnmatchedWindowTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
}

void UnmatchedWindowTest::init() {
    window_ = ShownMainWindow();
    QVERIFY(window_);
}

void UnmatchedWindowTest::cleanup() { window_.reset(); }

// The menu command and the count on the status line open it; it is not
// modal, so the main window goes on taking commands while it is open.
void UnmatchedWindowTest::opensFromTheMenuAndTheStatusLineWithoutBlocking() {
    UnmatchedWindow* unmatched = FindUnmatchedWindow(*window_);
    QVERIFY(unmatched);
    QVERIFY(unmatched->isHidden());
    window_->findChild<QAction*>("ShowUnmatched")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(unmatched));
    QVERIFY(!unmatched->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(unmatched->windowTitle(), QString("未照合の回答"));
    QCOMPARE(ShownRows(*unmatched), QStringList());

    QVERIFY(DragAndDrop(window_->findChild<TallyGridView*>("StringGrid1")->viewport(), Files({kRoster})));
    Merge(*window_, kForms);
    QCOMPARE(window_->Session().State, DataState::ResponsesMerged);
    QCOMPARE(ShownRows(*unmatched), QStringList{"forms.xlsx|9|guest@example.com|"});

    unmatched->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Close)->click();
    QVERIFY(unmatched->isHidden());
    auto* count = window_->findChild<QLabel*>("UnmatchedCount");
    QVERIFY(count->isVisible());
    QTest::mouseClick(count, Qt::LeftButton, {}, count->contentsRect().center());
    QVERIFY(QTest::qWaitForWindowExposed(unmatched));
    QCOMPARE(ShownRows(*unmatched), QStringList{"forms.xlsx|9|guest@example.com|"});
}

// Open all the while, it shows the list as every command leaves it; the
// status line counts the same rows.
void UnmatchedWindowTest::followsLoadMergeAddAndStartOver() {
    UnmatchedWindow* unmatched = FindUnmatchedWindow(*window_);
    window_->findChild<QAction*>("ShowUnmatched")->trigger();
    const QString guest = "forms.xlsx|9|guest@example.com|";

    AnswerFileDialog(kRoster);
    window_->findChild<QAction*>("F1Open")->trigger();
    QCOMPARE(ShownRows(*unmatched), QStringList());
    QCOMPARE(ShownCount(*window_), QString());

    Merge(*window_, kForms);
    QCOMPARE(ShownRows(*unmatched), QStringList{guest});
    QCOMPARE(ShownCount(*window_), QString("未照合 1 件"));

    auto add = AnswerNextBox(QMessageBox::Yes);
    Merge(*window_, kForms);
    QVERIFY(add->seen);
    QCOMPARE(ShownRows(*unmatched), (QStringList{guest, guest}));
    QCOMPARE(ShownCount(*window_), QString("未照合 2 件"));
    QVERIFY(unmatched->findChild<QLabel*>("Summary")->text().contains("2 件"));

    auto startOver = AnswerNextBox(QMessageBox::No);
    Merge(*window_, kForms);
    QVERIFY(startOver->seen);
    QCOMPARE(ShownRows(*unmatched), QStringList{guest});

    // Every key matched: the count says so.
    const QString exact = WriteFile(dir_, "exact.csv", "メール,参加しますか\ns2401@example.ed.jp,はい\n");
    auto startOverAgain = AnswerNextBox(QMessageBox::No);
    MergeAnyLayout(*window_, exact);
    QVERIFY(startOverAgain->seen);
    QCOMPARE(ShownRows(*unmatched), QStringList());
    QCOMPARE(ShownCount(*window_), QString("未照合 0 件"));

    auto clear = AnswerNextBox(QMessageBox::Ok);
    AnswerFileDialog(kRoster);
    window_->findChild<QAction*>("F1Open")->trigger();
    QVERIFY(clear->seen);
    QCOMPARE(ShownRows(*unmatched), QStringList());
    QCOMPARE(ShownCount(*window_), QString());
    QVERIFY(unmatched->isVisible());
}

// Keys typed differently: the roster id each becomes once normalised,
// empty where none does.
void UnmatchedWindowTest::suggestionsStandBesideTheirRows() {
    const QString keys = WriteFile(dir_, "keys.csv",
                                   "メール,参加しますか\n"
                                   "s2401@example.ed.jp,はい\n"
                                   "S2402@EXAMPLE.ED.JP,はい\n"
                                   "ｓ２４０３＠ｅｘａｍｐｌｅ．ｅｄ．ｊｐ,いいえ\n"
                                   "nobody@example.ed.jp,はい\n");
    OpenStartFiles(*window_, {kRoster});
    MergeAnyLayout(*window_, keys);
    window_->findChild<QAction*>("ShowUnmatched")->trigger();
    QCOMPARE(ShownRows(*FindUnmatchedWindow(*window_)),
             (QStringList{"keys.csv|3|S2402@EXAMPLE.ED.JP|s2402@example.ed.jp",
                          "keys.csv|4|ｓ２４０３＠ｅｘａｍｐｌｅ．ｅｄ．ｊｐ|s2403@example.ed.jp",
                          "keys.csv|5|nobody@example.ed.jp|"}));
    const QAbstractItemModel* model = FindUnmatchedWindow(*window_)->findChild<QTableView*>()->model();
    QStringList headings;
    for (int col = 0; col < model->columnCount(); ++col)
        headings << model->headerData(col, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{"ファイル", "行", "キー", "候補"}));
}

// Merge order at first; a click on 行 sorts by number (9 before 10), again
// the other way; キー by text. The sort stays when the list grows.
void UnmatchedWindowTest::sortsByAHeadingRowNumbersAsNumbers() {
    QByteArray text = "メール\ns2401@example.ed.jp\n";
    for (char letter = 'z'; letter > 'p'; --letter) text += QByteArray("key-") + letter + "@example.jp\n";
    const QString keys = WriteFile(dir_, "many.csv", text);  // rows 3 to 12, the keys from z down to q
    OpenStartFiles(*window_, {kRoster});
    MergeAnyLayout(*window_, keys);
    UnmatchedWindow* unmatched = FindUnmatchedWindow(*window_);
    window_->findChild<QAction*>("ShowUnmatched")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(unmatched));
    auto* view = unmatched->findChild<QTableView*>("UnmatchedTable");
    const auto column = [view](int col) {
        QStringList texts;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            texts << view->model()->index(row, col).data().toString();
        return texts;
    };
    const QStringList ascending{"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());

    QCOMPARE(column(1), ascending);  // merge order
    ClickHeading(view, 2);
    QCOMPARE(column(2).front(), QString("key-q@example.jp"));
    QCOMPARE(column(1), descending);
    ClickHeading(view, 1);
    QCOMPARE(column(1), ascending);
    ClickHeading(view, 1);
    QCOMPARE(column(1), descending);

    auto add = AnswerNextBox(QMessageBox::Yes);
    MergeAnyLayout(*window_, keys);
    QVERIFY(add->seen);
    QCOMPARE(column(1).mid(0, 4), (QStringList{"12", "12", "11", "11"}));
}

void UnmatchedWindowTest::unmatchedScreenshot() {
    const QString path = qEnvironmentVariable("QUILLMERE_UNMATCHED_SCREENSHOT");
    if (path.isEmpty()) QSKIP("QUILLMERE_UNMATCHED_SCREENSHOT not set");
    // A second export in another layout, with two addresses typed differently.
    // The questions of the forms export, in the same order, so that the
    // answers stand under the same headings.
    const QString late = WriteFile(dir_, "追加分.csv",
                                   "メールアドレス,参加しますか,人数,連絡事項\n"
                                   "s2410@example.ed.jp,はい,1,\n"
                                   "S2405@Example.ed.jp,はい,2,\n"
                                   "ｓ２４０６＠ｅｘａｍｐｌｅ．ｅｄ．ｊｐ,いいえ,0,\n");
    window_->resize(720, 360);
    OpenStartFiles(*window_, {kRoster, kForms});
    auto add = AnswerNextBox(QMessageBox::Yes);
    MergeAnyLayout(*window_, late);
    QVERIFY(add->seen);
    UnmatchedWindow* unmatched = FindUnmatchedWindow(*window_);
    unmatched->resize(560, 230);
    window_->findChild<QAction*>("ShowUnmatched")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(unmatched));
    unmatched->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Close)->setFocus();
    QTest::qWait(50);  // the status line and the table lay out their texts

    // The main window, its status line in full, and the unmatched window
    // below it, shifted right as if opened from the count.
    QVERIFY(SaveWindowsPicture(*window_, *unmatched, path));
}

}  // namespace quillmere::ui::test
