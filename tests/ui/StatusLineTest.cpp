#include "StatusLineTest.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QTest>

#include "UiTestSupport.h"
#include "fixtures/BadInputFiles.h"
#include "ui/StartFiles.h"
#include "ui/StatusLine.h"
#include "ui/TallyGridView.h"

namespace quillmere::ui::test {

namespace {

const QString kRoster = ExampleWorkbook("roster.xlsx");
const QString kForms = ExampleWorkbook("forms.xlsx");

}  // namespace

void StatusLineTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
}

void StatusLineTest::init() {
    window_ = ShownMainWindow();
    QVERIFY(window_);
}

void StatusLineTest::cleanup() { window_.reset(); }

void StatusLineTest::neverCoversAGrid_data() {
    QTest::addColumn<QSize>("window");  // outer size
    QTest::addColumn<bool>("roomy");    // the band below the grids holds the whole line
    QTest::newRow("tiny") << QSize(60, 40) << false;
    QTest::newRow("small") << QSize(150, 90) << false;
    QTest::newRow("start") << QSize(563, 281) << true;
    QTest::newRow("narrow and tall") << QSize(120, 900) << true;
    QTest::newRow("wide and low") << QSize(1500, 110) << true;
    QTest::newRow("large") << QSize(1920, 1200) << true;
}

// Whatever the size, the line lies inside the client area and below both
// grids; where the band has room it has its whole height.
void StatusLineTest::neverCoversAGrid() {
    QFETCH(QSize, window);
    QFETCH(bool, roomy);
    OpenStartFiles(*window_, {kRoster});  // the line with its text
    window_->setMinimumSize(1, 1);
    const QSize frame = window_->frameGeometry().size() - window_->size();
    window_->resize(window - frame);
    QTRY_COMPARE(window_->frameGeometry().size(), window);

    auto* line = window_->findChild<StatusLine*>("StatusLine");
    QVERIFY(line);
    const QWidget* area = window_->centralWidget();
    QCOMPARE(line->parentWidget(), area);
    QVERIFY(line->isVisible());
    const QRect placed = line->geometry();
    QVERIFY(placed.height() >= 0);
    QCOMPARE(placed.y() + placed.height(), area->height());
    QCOMPARE(placed.width(), area->width());
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
        const QRect grid = window_->findChild<TallyGridView*>(name)->geometry();
        // With no band at all the line has no height, and covers nothing.
        QVERIFY2(placed.isEmpty() || placed.top() >= grid.top() + grid.height(), name);
    }
    if (roomy) QCOMPARE(placed.height(), line->sizeHint().height());
}

void StatusLineTest::progressAfterLoadMergeAddAndStartOver() {
    auto* unmatched = window_->findChild<QLabel*>("UnmatchedCount");
    QVERIFY(unmatched);
    QCOMPARE(ShownProgress(*window_), QString());  // no roster yet

    AnswerFileDialog(kRoster);
    window_->findChild<QAction*>("F1Open")->trigger();
    QCOMPARE(ShownProgress(*window_), QString("回答済み 0 / 10 人（0.0%）"));

    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F2Open")->trigger();
    QCOMPARE(ShownProgress(*window_), QString("回答済み 6 / 10 人（60.0%）"));

    // Added again: more responses, the same members.
    auto add = AnswerNextBox(QMessageBox::Yes);
    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F2Open")->trigger();
    QVERIFY(add->seen);
    QCOMPARE(window_->Session().Members.Cell(7, 0), u"4");
    QCOMPARE(ShownProgress(*window_), QString("回答済み 6 / 10 人（60.0%）"));

    // Starting over, and then the workbook does not open: the tally stays.
    const QString junk = dir_.filePath("junk.xlsx");
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    auto startOver = AnswerNextBox(QMessageBox::No);
    AnswerFileDialog(junk);
    window_->findChild<QAction*>("F2Open")->trigger();
    QVERIFY(startOver->seen);
    QCOMPARE(ShownProgress(*window_), QString("回答済み 6 / 10 人（60.0%）"));
    QCOMPARE(window_->Session().Members.Cell(7, 0), u"4");
    QCOMPARE(window_->Session().Pending.RowCount(), 5);
    const QString note = window_->findChild<StatusLine*>("StatusLine")->currentMessage();
    QCOMPARE(note, QString("開けませんでした: junk.xlsx: ブックではありません"));

    // A roster load after the merge counts anew.
    auto clear = AnswerNextBox(QMessageBox::Ok);
    AnswerFileDialog(kRoster);
    window_->findChild<QAction*>("F1Open")->trigger();
    QVERIFY(clear->seen);
    QCOMPARE(ShownProgress(*window_), QString("回答済み 0 / 10 人（0.0%）"));
    QVERIFY(unmatched->isHidden());

    QCOMPARE(ProgressText({1, 3}), QString("回答済み 1 / 3 人（33.3%）"));
}

// Ids that several roster rows share are counted on the status line; a
// merge in which nothing matched says so, and the unmatched count shows
// after it although nobody has answered. A roster line without an id is no
// member.
void StatusLineTest::duplicateIdsAndAMergeThatMatchedNobody() {
    QVERIFY(dir_.isValid());
    auto* line = window_->findChild<StatusLine*>("StatusLine");
    auto* duplicates = window_->findChild<QLabel*>("DuplicateIds");
    auto* unmatched = window_->findChild<QLabel*>("UnmatchedCount");
    QVERIFY(duplicates && unmatched);
    const QString roster = WriteFile(dir_, "dup.csv", "id,氏名\nS1,a\nS2,b\nS1,c\n,d\nS2,e\nS3,f\n");
    AnswerFileDialog(roster);
    window_->findChild<QAction*>("F1Open")->trigger();
    QVERIFY(duplicates->isVisible());
    QCOMPARE(duplicates->text(), QString("重複ID 2 件"));
    QCOMPARE(ShownProgress(*window_), QString("回答済み 0 / 5 人（0.0%）"));
    QVERIFY(unmatched->isHidden());

    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F2Open")->trigger();
    QCOMPARE(line->currentMessage(), QString("一致する回答がありませんでした（未照合 8 件）"));
    QVERIFY(unmatched->isVisible());
    QVERIFY2(unmatched->text().contains("未照合 8 件"), qPrintable(unmatched->text()));
    QCOMPARE(window_->Session().State, DataState::RosterLoaded);

    AnswerFileDialog(kRoster);
    window_->findChild<QAction*>("F1Open")->trigger();
    QVERIFY(duplicates->isHidden());
    QVERIFY(unmatched->isHidden());
}

// No message box; the reader's reason on the status line, the tables as they were.
void StatusLineTest::dropThatDidNotOpenIsNotedWithoutADialog() {
    const QString folder = dir_.filePath("folder.xlsx");  // a folder is no workbook either
    QVERIFY(QDir().mkpath(folder));
    auto box = AnswerNextBox(QMessageBox::Ok, 100);
    QVERIFY(DragAndDrop(window_->findChild<TallyGridView*>("StringGrid1")->viewport(), Files({folder})));
    const QString note = window_->findChild<StatusLine*>("StatusLine")->currentMessage();
    QCOMPARE(note, QString("開けませんでした: folder.xlsx: フォルダーです"));
    QCOMPARE(window_->Session().State, DataState::NoRoster);
    QTest::qWait(200);
    QVERIFY(!box->seen);
}

// Each kind of bad input in the user's words, the file named once; the note
// stands until the next command, with its whole text as the tool tip.
void StatusLineTest::failedOpenSaysWhyUntilTheNextCommand() {
    const QHash<QString, QString> reasons{
        {"missing.xlsx", "ファイルが見つかりません"},
        {"folder.xlsx", "フォルダーです"},
        {"empty.xlsx", "空のファイルです"},
        {"text.xlsx", "ブックではありません"},
        {"encrypted.xlsx", "パスワードで保護されています"},
        {"password.xls", "パスワードで保護されています"},
        {"damaged.xlsx", "ブックとして読み取れません ("},
        {"locked.xlsx", "読み取る権限がありません"},
    };
    auto* line = window_->findChild<StatusLine*>("StatusLine");
    for (const quillmere::test::BadInputFile& bad :
         quillmere::test::WriteBadInputFiles(dir_.filePath("bad").toStdString())) {
        const QString name = QString::fromStdString(bad.Name);
        // As the command line passes it: a file dialog would not choose a
        // folder or a file that is not there.
        OpenStartFiles(*window_, {QString::fromStdString(bad.Path.string())});
        const QString note = line->currentMessage();
        const QString expected = "開けませんでした: " + name + ": " + reasons.value(name);
        QVERIFY2(
            note == expected || (expected.endsWith('(') && note.startsWith(expected) && note.endsWith(')')),
            qPrintable(note));
        QCOMPARE(note.count(name), 1);
        QCOMPARE(line->toolTip(), note);
    }
    // The next command takes the note away, whatever it does.
    QVERIFY(!line->currentMessage().isEmpty());
    AnswerNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    window_->findChild<QAction*>("F2Open")->trigger();
    QCOMPARE(line->currentMessage(), QString());
    QCOMPARE(line->toolTip(), QString());
}

void StatusLineTest::copyPendingIds() {
    auto* line = window_->findChild<StatusLine*>("StatusLine");
    auto* copy = window_->findChild<QAction*>("CopyPendingIds");
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    // Before a roster: nobody to copy, the clipboard keeps its text.
    copy->trigger();
    QCOMPARE(line->currentMessage(), QString("コピーする未回答者のIDはありません"));
    QCOMPARE(clipboard->text(), QString("before"));

    QWidget* grid = window_->findChild<TallyGridView*>("StringGrid1")->viewport();
    QVERIFY(DragAndDrop(grid, Files({kRoster})));
    QVERIFY(DragAndDrop(grid, Files({kForms})));
    // In the table's order, not sorted.
    window_->Session().Pending.SetCell(1, 1, u"z-first@example.ed.jp");
    copy->trigger();
    QCOMPARE(clipboard->text(), QString("z-first@example.ed.jp\ns2406@example.ed.jp\n"
                                        "s2408@example.ed.jp\ns2410@example.ed.jp"));
    QCOMPARE(line->currentMessage(), QString("未回答者のIDを 4 件コピーしました"));
}

void StatusLineTest::statusLineScreenshot() {
    const QString path = qEnvironmentVariable("QUILLMERE_STATUS_SCREENSHOT");
    if (path.isEmpty()) QSKIP("QUILLMERE_STATUS_SCREENSHOT not set");
    window_->resize(720, 360);
    OpenStartFiles(*window_, {kRoster, kForms});
    QTest::qWait(50);  // the status line lays out its texts
    QVERIFY(window_->grab().save(path));
}

}  // namespace quillmere::ui::test
