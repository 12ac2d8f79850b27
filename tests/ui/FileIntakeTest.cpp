#include "FileIntakeTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include "UiTestSupport.h"
#include "fixtures/TextWorkbook.h"
#include "ui/ErrorBox.h"
#include "ui/StatusLine.h"
#include "ui/TallyGridView.h"

namespace quillmere::ui::test {

namespace {

const QString kRoster = ExampleWorkbook("roster.xlsx");
const QString kForms = ExampleWorkbook("forms.xlsx");

}  // namespace

void FileIntakeTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(QFile::exists(kRoster));
    QVERIFY(QFile::exists(kForms));
}

void FileIntakeTest::init() {
    window_ = ShownMainWindow();
    QVERIFY(window_);
}

void FileIntakeTest::cleanup() { window_.reset(); }

// 名簿を開く loads whatever it is given as a roster, Formsファイルを開く merges
// whatever it is given; the grids show the result.
void FileIntakeTest::openCommandsAloneDecideTheKind() {
    const TallySession& session = window_->Session();
    auto* grid1 = window_->findChild<TallyGridView*>("StringGrid1");

    AnswerFileDialog(kRoster);
    window_->findChild<QAction*>("F1Open")->trigger();
    QCOMPARE(session.State, DataState::RosterLoaded);
    QCOMPARE(grid1->model()->rowCount(), 10);
    QCOMPARE(grid1->model()->columnCount(), 5);

    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F2Open")->trigger();
    QCOMPARE(session.State, DataState::ResponsesMerged);
    QCOMPARE(grid1->model()->columnCount(), 9);
    QCOMPARE(session.Pending.RowCount(), 5);

    // The export opened as a roster, after the question.
    AnswerFileDialog(kForms);
    auto question = AnswerNextBox(QMessageBox::Ok);
    window_->findChild<QAction*>("F1Open")->trigger();
    QVERIFY(question->seen);
    QCOMPARE(question->title, QString("確認"));
    QCOMPARE(question->text, QString("現在のデータはクリアされます。よろしいですか？"));
    QCOMPARE(question->icon, QMessageBox::NoIcon);
    QCOMPARE(question->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(session.State, DataState::RosterLoaded);
    QCOMPARE(session.Members.Cell(0, 1), u"ID");
    QCOMPARE(grid1->model()->rowCount(), 8);
    QVERIFY(window_->findChild<QLabel*>("Label1")->isHidden());
}

void FileIntakeTest::cancelledDialogDoesNothing() {
    for (const char* command : {"F1Open", "F2Open"}) {
        AnswerNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        window_->findChild<QAction*>(command)->trigger();
        QCOMPARE(window_->Session().State, DataState::NoRoster);
    }
}

void FileIntakeTest::dropOnEitherGrid_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("cellArea");
    QTest::newRow("all members, cells") << "StringGrid1" << true;
    QTest::newRow("all members, heading row") << "StringGrid1" << false;
    QTest::newRow("pending, cells") << "StringGrid2" << true;
    QTest::newRow("pending, heading row") << "StringGrid2" << false;
}

// A workbook with a sheet "Form1" is merged, any other loaded as a roster,
// whichever grid it is dropped on.
void FileIntakeTest::dropOnEitherGrid() {
    QFETCH(QString, grid);
    QFETCH(bool, cellArea);
    if (grid == "StringGrid2") window_->findChild<QRadioButton*>("RadioButton2")->click();
    auto* view = window_->findChild<TallyGridView*>(grid);
    QVERIFY(view->isVisible());
    QWidget* target = cellArea ? view->viewport() : static_cast<QWidget*>(view);
    const TallySession& session = window_->Session();

    QVERIFY(DragAndDrop(target, Files({kRoster})));
    QCOMPARE(session.State, DataState::RosterLoaded);
    QCOMPARE(session.Members.RowCount(), 11);

    QVERIFY(DragAndDrop(target, Files({kForms})));
    QCOMPARE(session.State, DataState::ResponsesMerged);
    QCOMPARE(session.Members.Cell(7, 0), u"2");
    QCOMPARE(view->model()->rowCount(), grid == "StringGrid1" ? 10 : 4);
    QVERIFY(window_->findChild<QLabel*>("Label1")->isHidden());
}

// A drop of one file whose name is not a workbook's has the open commands'
// message; case does not count.
void FileIntakeTest::dropOfANonWorkbookName() {
    QVERIFY(dir_.isValid());
    const QString upper = dir_.filePath("Roster.XLSX");
    QVERIFY(QFile::copy(kRoster, upper));
    QVERIFY(DragAndDrop(window_->findChild<TallyGridView*>("StringGrid1")->viewport(), Files({upper})));
    QCOMPARE(window_->Session().State, DataState::RosterLoaded);
    QCOMPARE(window_->Session().Members.RowCount(), 11);

    const QString notes = dir_.filePath("notes.xlsm");
    QVERIFY(QFile::copy(kRoster, notes));
    auto message = AnswerNextBox(QMessageBox::Ok);
    QVERIFY(DragAndDrop(window_->findChild<TallyGridView*>("StringGrid1")->viewport(), Files({notes})));
    QVERIFY(message->seen);
    QCOMPARE(message->title, ApplicationTitle());
    QCOMPARE(message->text, QString("Excelファイルを指定してください。"));
    QCOMPARE(message->icon, QMessageBox::NoIcon);
    QCOMPARE(message->buttons, QMessageBox::Ok);
    QCOMPARE(window_->Session().Members.RowCount(), 11);
}

// The open dialogs list workbooks whatever the case of their names.
void FileIntakeTest::dialogsListNamesInAnyCase() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"Roster.XLSX", "forms.Xls", "list.CSV", "notes.ods"})
        QVERIFY(!WriteFile(folder, name, "x").isEmpty());
    const struct {
        const char* command;
        QStringList listed;
    } cases[] = {
        {"F1Open", {"Roster.XLSX", "forms.Xls"}},  // the first filter: Excel
        {"F2Open", {"Roster.XLSX", "forms.Xls"}},
        {"OpenOtherResponses", {"Roster.XLSX", "forms.Xls", "list.CSV"}},
    };
    for (const auto& c : cases) {
        QStringList listed;
        AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
            // Closed also when a check below fails, so that nothing waits.
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            dialog->setDirectory(folder.path());
            auto* view = dialog->findChild<QListView*>("listView");
            QTRY_VERIFY(view && view->model()->rowCount(view->rootIndex()) > 0);
            QTest::qWait(100);  // the rest of the folder comes in
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed.push_back(view->model()->index(row, 0, view->rootIndex()).data().toString());
        });
        window_->findChild<QAction*>(c.command)->trigger();
        listed.sort();
        QStringList expected = c.listed;
        expected.sort();
        QCOMPARE(listed, expected);
    }
}

// Several files at once: every local one, the rosters first, then the
// exports in the order dropped; a refused name and a file that does not open
// are named on the status line and the others go in all the same.
void FileIntakeTest::everyLocalFileOfADropIsTaken() {
    QVERIFY(dir_.isValid());
    QWidget* target = window_->findChild<TallyGridView*>("StringGrid1")->viewport();
    const QString notes = WriteFile(dir_, "notes.txt", "id\nS01\n");
    const QString broken = WriteFile(dir_, "broken.xlsx", "not a workbook");
    const QString copy = dir_.filePath("forms copy.xlsx");
    QVERIFY(QFile::copy(kForms, copy));
    QList<QUrl> urls{QUrl("https://example.com/other.xlsx")};
    urls += Files({kForms, notes, broken, kRoster, copy});
    EveryBoxAnswerer boxes(QMessageBox::Ok);
    QVERIFY(DragAndDrop(target, urls));
    const TallySession& session = window_->Session();
    QCOMPARE(session.State, DataState::ResponsesMerged);
    QCOMPARE(session.Members.Cell(7, 0), u"4");  // both exports, added up without a question
    QCOMPARE(session.Sources.size(), 2u);
    QCOMPARE(session.Pending.RowCount(), 5);
    const QString note = window_->findChild<StatusLine*>("StatusLine")->currentMessage();
    QVERIFY2(note.startsWith("開けませんでした: notes.txt: 名前の拡張子が対応していません (.xlsx, .xls) / "
                             "開けませんでした: broken.xlsx: "),
             qPrintable(note));
    QCOMPARE(boxes.Texts, QStringList());
    // A drag without a local file is not taken.
    QVERIFY(!DragAndDrop(target, {QUrl("https://example.com/roster.xlsx")}));
}

// After a merge, a drop of two exports asks once, before the first; the
// second is added whatever the answer was.
void FileIntakeTest::aDropAsksOnceBeforeItsFirstExport() {
    QWidget* target = window_->findChild<TallyGridView*>("StringGrid1")->viewport();
    QVERIFY(DragAndDrop(target, Files({kRoster})));
    QVERIFY(DragAndDrop(target, Files({kForms})));
    const QString copy = dir_.filePath("forms again.xlsx");
    QVERIFY(QFile::copy(kForms, copy));
    EveryBoxAnswerer boxes(QMessageBox::No);
    QVERIFY(DragAndDrop(target, Files({kForms, copy})));
    QCOMPARE(boxes.Texts, QStringList{"既にあるデータに追加しますか？"});
    QCOMPARE(window_->Session().Members.Cell(7, 0), u"4");  // started over, then both added
    QCOMPARE(window_->Session().Sources.size(), 2u);
}

// Nothing but the grids takes a drop.
void FileIntakeTest::dropsElsewhereDoNothing() {
    QList<QWidget*> takers;
    for (QWidget* widget : window_->findChildren<QWidget*>())
        if (widget->acceptDrops() && widget->window() == window_.get())
            takers.push_back(widget);  // not the dialogs
    QVERIFY(!window_->acceptDrops());
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
        auto* grid = window_->findChild<TallyGridView*>(name);
        takers.removeAll(grid);
        takers.removeAll(grid->viewport());
    }
    QVERIFY2(takers.isEmpty(), qPrintable(takers.value(0) ? takers.value(0)->objectName() : QString()));

    for (QWidget* other :
         {static_cast<QWidget*>(window_->findChild<QRadioButton*>("RadioButton1")), window_->centralWidget(),
          static_cast<QWidget*>(window_->findChild<QLabel*>("Label1"))}) {
        QVERIFY(!DragAndDrop(other, Files({kRoster})));
        QMimeData data;
        data.setUrls(Files({kRoster}));
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(other, &drop);
    }
    QTest::qWait(50);
    QCOMPARE(window_->Session().State, DataState::NoRoster);
    QVERIFY(!QApplication::activeModalWidget());
}

// The whole path reaches the reader, beyond 260 characters and in any script.
void FileIntakeTest::pathOfAnyLengthAndScript() {
    QVERIFY(dir_.isValid());
    QString folder = dir_.path();
    while (folder.size() < 300) folder += QString::fromUtf8("/한국어 폴더 😀 名簿");
    QVERIFY(QDir().mkpath(folder));
    const QString roster = folder + QString::fromUtf8("/名簿 🗂.xlsx");
    QVERIFY(QFile::copy(kRoster, roster));
    QVERIFY(DragAndDrop(window_->findChild<TallyGridView*>("StringGrid1"), Files({roster})));
    QCOMPARE(window_->Session().State, DataState::RosterLoaded);
    QCOMPARE(window_->Session().Members.RowCount(), 11);
}

// Closing the add-or-start-over box without a choice starts over.
void FileIntakeTest::questionClosedWithoutChoiceCountsAsNo() {
    QWidget* target = window_->findChild<TallyGridView*>("StringGrid1")->viewport();
    QVERIFY(DragAndDrop(target, Files({kRoster})));
    QVERIFY(DragAndDrop(target, Files({kForms})));
    auto seen = std::make_shared<SeenBox>();
    AnswerNextModal<QMessageBox>([seen](QMessageBox* box) {
        *seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QVERIFY(DragAndDrop(target, Files({kForms})));
    QVERIFY(seen->seen);
    QCOMPARE(seen->title, QString("確認"));
    QCOMPARE(seen->text, QString("既にあるデータに追加しますか？"));
    QCOMPARE(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(window_->Session().Members.Cell(7, 0), u"2");  // not 4: started over
}

// The error box shows the conversion failure after the busy label is gone.
void FileIntakeTest::countThatIsNotAnIntegerShowsTheErrorBox() {
    QWidget* target = window_->findChild<TallyGridView*>("StringGrid1")->viewport();
    QVERIFY(DragAndDrop(target, Files({kRoster})));
    window_->Session().Members.SetCell(4, 0, u"多数");  // the fourth response's member
    auto* busy = window_->findChild<QLabel*>("Label1");
    auto seen = std::make_shared<SeenBox>();
    bool busyDuringBox = true;
    AnswerNextModal<QMessageBox>([seen, busy, &busyDuringBox](QMessageBox* box) {
        *seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        busyDuringBox = busy->isVisible();
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(DragAndDrop(target, Files({kForms})));
    QVERIFY(seen->seen);
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->title, ApplicationTitle());
    QCOMPARE(seen->text, QString("'多数' は整数ではありません."));
    QVERIFY(!busyDuringBox);
    QCOMPARE(window_->Session().State, DataState::ResponsesMerged);
    QCOMPARE(window_->Session().Members.Cell(7, 0), u"1");  // merged before the failure
    QCOMPARE(window_->Session().Members.Cell(9, 0), u"");   // after it
}

// A roster whose used range reaches XFD1048576 through one far-away cell:
// the grids show its million rows and sixteen thousand columns from the few
// texts the tables hold, and saving it as CSV is refused in the plain
// message dialog, naming the size, before the file dialog.
void FileIntakeTest::farAwayCellLoadsAndItsSaveIsRefused() {
    quillmere::test::FixtureSheet sheet{"Sheet1", {{"id"}}};
    sheet.Placed.push_back({1048576, 16384, "far"});
    const QString path = QString::fromStdString(quillmere::test::WriteXlsx("far-roster.xlsx", {sheet}));
    auto warning = AnswerNextBox(QMessageBox::Ok);
    AnswerFileDialog(path);
    window_->findChild<QAction*>("F1Open")->trigger();
    QVERIFY(warning->seen);
    QCOMPARE(window_->Session().State, DataState::RosterLoaded);
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
        const QAbstractItemModel* model = window_->findChild<TallyGridView*>(name)->model();
        QCOMPARE(model->rowCount(), 1048575);
        QCOMPARE(model->columnCount(), 16385);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("id"));
        QCOMPARE(model->index(1048574, 16384).data().toString(), QString("far"));
        QCOMPARE(model->index(1048573, 16384).data().toString(), QString());
    }
    QTest::qWait(50);  // painted once

    auto refusal = AnswerNextBox(QMessageBox::Ok);
    window_->findChild<QAction*>("Save")->trigger();
    QVERIFY(refusal->seen);
    QCOMPARE(refusal->icon, QMessageBox::NoIcon);
    QVERIFY2(refusal->text.startsWith("表は 1,048,576 行 × 16,385 列、17,180,917,760 個の欄があり"),
             qPrintable(refusal->text));
}

}  // namespace quillmere::ui::test
