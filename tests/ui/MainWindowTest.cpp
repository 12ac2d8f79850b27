/*
 * Drives a real main window through its widgets and menu commands and checks what the user would
 * see, together with the session behind it. Each test function and each data row gets a fresh
 * window, found by object name rather than through accessors, so renaming a widget or action
 * breaks the lookups. Commands that open a modal dialog do not return until it closes, so the
 * answer is arranged before the event loop can open the dialog, and results are compared
 * afterwards. Outside the window, tests share a temporary folder for saved files and the stored
 * "Window" settings, which the geometry test clears itself.
 */
#include "MainWindowTest.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <stdexcept>

#include "QuillmereVersion.h"
#include "UiTestSupport.h"
#include "ui/AboutBox.h"
#include "ui/ErrorBox.h"
#include "ui/MainWindow.h"
#include "ui/TallyGridView.h"
#include "ui/WindowGeometry.h"

namespace quillmere::ui::test {

namespace {

// Answers the next save dialog with path (typed as a full path).
void AnswerSaveDialog(const QString& path) {
    // Call this before triggering the command: the lambda runs once the dialog is up, while the
    // trigger call is still waiting for it.
    AnswerNextModal<QFileDialog>([path](QFileDialog* dialog) {
        // Typed in as the user would: selectFile cannot name a file in a
        // folder that does not exist.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        // "fileNameEdit" is the object name inside Qt's own file dialog, so this relies on that
        // dialog being used rather than the platform's native one.
        if (name) name->setText(path);
        // QFileDialog makes accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

}  // namespace

// QtTest calls this before every test function and every data row, so column counts, radio buttons
// or cells changed by one never reach the next. A failed check here keeps the test function from
// running.
void MainWindowTest::init() {
    window_ = ShownMainWindow();
    QVERIFY(window_);
}

// Runs after a failed test as well, so the window is gone before the next init() creates its own.
void MainWindowTest::cleanup() { window_.reset(); }

void MainWindowTest::startState() {
    QCOMPARE(window_->windowTitle(), QString("Quillmere"));
    // The central widget is measured, not the window, so the height of the menu bar does not enter
    // into it.
    QCOMPARE(window_->centralWidget()->size(), QSize(563, 260));
    QVERIFY(!window_->windowIcon().isNull());
    const TallySession& session = window_->Session();
    QCOMPARE(session.State, DataState::NoRoster);
    QCOMPARE(session.RosterRowCount, 0);
    QCOMPARE(session.RosterColCount, 0);

    const QStringList headings{"回答", "id", "クラス", "出席番号", "学生氏名"};
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
        auto* grid = window_->findChild<TallyGridView*>(name);
        QVERIFY(grid);
        QCOMPARE(grid->pos(), QPoint(8, 32));
        QCOMPARE(grid->model()->columnCount(), 5);
        // The model counts rows without the heading, so the empty start table has one row here
        // although the session's roster counts are 0.
        QCOMPARE(grid->model()->rowCount(), 1);  // row 1 below the heading row
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
            // An invalid QVariant also converts to an empty string, so a cell passes whether the
            // model returns no value or empty text.
            QCOMPARE(grid->model()->index(0, c).data().toString(), QString());
        }
    }
    // isVisible() is true only if the parents are shown too, whereas isHidden() looks at the
    // widget's own flag. The pair shows that exactly one of the two overlaid grids is on view.
    QVERIFY(window_->findChild<TallyGridView*>("StringGrid1")->isVisible());
    QVERIFY(window_->findChild<TallyGridView*>("StringGrid2")->isHidden());

    auto* busy = window_->findChild<QLabel*>("Label1");
    QVERIFY(busy->isHidden());
    QCOMPARE(busy->text(), QString("処理中です。しばらくお待ちください。"));
    QCOMPARE(busy->pos(), QPoint(192, 8));
    // The width is checked against the label's actual font metrics, as the font available differs
    // between machines.
    QVERIFY(busy->width() >= busy->fontMetrics().horizontalAdvance(busy->text()));
    QCOMPARE(busy->font().pixelSize(), 13);
    QCOMPARE(busy->palette().color(QPalette::WindowText), QColor(Qt::red));

    auto* all = window_->findChild<QRadioButton*>("RadioButton1");
    auto* pending = window_->findChild<QRadioButton*>("RadioButton2");
    QCOMPARE(all->text(), QString("全員"));
    QCOMPARE(pending->text(), QString("未回答のみ"));
    QCOMPARE(all->geometry(), QRect(16, 9, 57, 17));
    QCOMPARE(pending->geometry(), QRect(79, 9, 89, 17));
    QVERIFY(all->isChecked());
    QVERIFY(!pending->isChecked());
    QCOMPARE(window_->font().pixelSize(), 11);
    QCOMPARE(all->font().pixelSize(), 13);
}

void MainWindowTest::menu() {
    QMenuBar* bar = window_->findChild<QMenuBar*>("MainMenu1");
    QVERIFY(bar);
    const QList<QAction*> top = bar->actions();
    QCOMPARE(top.size(), 3);
    // The commands of old keep their order, 終了(&X) last; the added ones
    // (a submenu by its menu's name) stand between, in groups. "" is a separator.
    const struct {
        const char* menu;
        QString title;
        QStringList items, captions;
    } expected[] = {
        {"F1",
         "ファイル(&F)",
         {"F1Open", "F2Open", "Save", "EscapeFormulas", "", "OpenOtherResponses", "Refresh", "WatchFiles", "",
          "RecentFiles", "", "CopyPendingIds", "MailPendingMembers", "ShowUnmatched", "ShowGroups", "",
          "Exit"},
         {"名簿を開く", "Formsファイルを開く", "保存(&S)", "CSVの数式を無効化", "",
          "ほかの形式の回答を開く...", "最新の内容に更新", "ファイルの変更を監視", "", "最近使ったファイル",
          "", "未回答者のIDをコピー", "未回答者にメールを作成", "未照合の回答を表示", "グループ別の集計...",
          "", "終了(&X)"}},
        // Each language by its own name, whatever the window speaks.
        {"LanguageMenu",
         "表示言語 (Language)",
         {"LanguageJapanese", "LanguageEnglish"},
         {"日本語（再起動後に反映）", "English (after a restart)"}},
        {"H1", "ヘルプ(&H)", {"About"}, {"About(&A)"}},
    };
    // Actions missing from this table get an empty key sequence from value(), which equals the
    // shortcut of an action without a key. Giving a command a new key therefore needs an entry
    // here.
    const QHash<QString, QKeySequence> keys{
        {"F1Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"F2Open", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        {"Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Exit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Refresh", QKeySequence(Qt::Key_F5)},
    };
    for (int m = 0; m < 3; ++m) {
        QMenu* menu = top[m]->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString(expected[m].menu));
        QCOMPARE(menu->title(), expected[m].title);
        const QList<QAction*> items = menu->actions();
        // A failed QCOMPARE returns from the function, so this check also keeps the loop below
        // from reading past the end of the expected lists.
        QCOMPARE(items.size(), expected[m].items.size());
        for (int i = 0; i < items.size(); ++i) {
            const QMenu* submenu = items[i]->menu();
            // A submenu appears in its parent as an action of its own, while the name sits on the
            // QMenu, so the menu is asked first. Separators have neither and match "".
            QCOMPARE(submenu ? submenu->objectName() : items[i]->objectName(), expected[m].items[i]);
            QCOMPARE(items[i]->isSeparator(), expected[m].items[i].isEmpty());
            QCOMPARE(items[i]->text(), expected[m].captions[i]);
            // The usual keys for opening, saving, quitting and refreshing,
            // shown beside their commands; the others have none.
            const bool refresh = items[i]->objectName() == "Refresh";
            QCOMPARE(items[i]->shortcut(), keys.value(items[i]->objectName()));
            // Mail goes to pending members' addresses, and there are none
            // before a roster; there is nothing to refresh either.
            QCOMPARE(items[i]->isEnabled(), items[i]->objectName() != "MailPendingMembers" && !refresh);
            QVERIFY(items[i]->isVisible());
        }
    }
}

// Expected sizes follow from the outer size: the grid is 40 narrower and 100 lower, never below 0.
// Column 0 takes 50, and the others share the grid width less 80, rounded down. For 8 columns that
// is (560 - 80) / 7 = 68.57, so 68; for the start table (523 - 80) / 4 = 110.75, so 110. In the
// tiny window 60 - 100 and 50 - 80 are both negative, which gives height 0 and width 0.
void MainWindowTest::layoutGrids_data() {
    QTest::addColumn<QSize>("window");  // outer size
    QTest::addColumn<int>("cols");
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<int>("share");  // width of columns 1.. ; -1: none
    QTest::newRow("6 columns") << QSize(600, 400) << 6 << QSize(560, 300) << 96;
    QTest::newRow("8 columns, remainder dropped") << QSize(600, 400) << 8 << QSize(560, 300) << 68;
    QTest::newRow("start table") << QSize(563, 300) << 5 << QSize(523, 200) << 110;
    QTest::newRow("one column") << QSize(600, 400) << 1 << QSize(560, 300) << -1;
    QTest::newRow("two columns") << QSize(600, 400) << 2 << QSize(560, 300) << 480;
    QTest::newRow("tiny window") << QSize(90, 60) << 5 << QSize(50, 0) << 0;
}

void MainWindowTest::layoutGrids() {
    QFETCH(QSize, window);
    QFETCH(int, cols);
    QFETCH(QSize, grid);
    QFETCH(int, share);
    // The column counts are set straight on the session's tables, so no roster has to be loaded
    // for a layout.
    for (TallyTable* table : {&window_->Session().Members, &window_->Session().Pending})
        table->SetColCount(cols);
    // Without this the window's minimum size could stop the 90 x 60 row from being reached.
    window_->setMinimumSize(1, 1);
    // resize() takes the size without the frame while the data gives outer sizes, so the frame's
    // share is measured and subtracted.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    window_->resize(window - frame);
    // The window system may apply a resize later, so this waits for the outer size to arrive
    // before the grids are laid out and measured.
    QTRY_COMPARE(window_->frameGeometry().size(), window);
    window_->LayoutGrids();
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
        auto* view = window_->findChild<TallyGridView*>(name);
        QCOMPARE(view->size(), grid);
        QCOMPARE(view->model()->columnCount(), cols);
        QCOMPARE(view->ColWidths(0), 50);
        // With one column the loop does not run, so the -1 in that data row is never compared.
        for (int c = 1; c < cols; ++c) QCOMPARE(view->ColWidths(c), share);
    }
}

void MainWindowTest::busyLabel() {
    auto* busy = window_->findChild<QLabel*>("Label1");
    window_->ShowBusy();
    QVERIFY(busy->isVisible());
    window_->HideBusy();
    QVERIFY(busy->isHidden());
}

void MainWindowTest::exceptionInHandlerShowsErrorBox() {
    // A handler that throws, run by the event loop as any handler is.
    bool ranAfter = false;
    // The timer fires only when the event loop runs, which first happens in QTRY_VERIFY below, so
    // arranging the answer on the next line is still in time. The box is expected to add a full
    // stop: "bad thing" becomes "bad thing."
    QTimer::singleShot(0, window_.get(), [] { throw std::runtime_error("bad thing"); });
    auto seen = AnswerNextBox(QMessageBox::Ok);
    QTRY_VERIFY(seen->seen);
    QCOMPARE(seen->title, ApplicationTitle());
    QCOMPARE(seen->text, QString("bad thing."));
    QCOMPARE(seen->icon, QMessageBox::Critical);
    // The loop goes on.
    QTimer::singleShot(0, window_.get(), [&ranAfter] { ranAfter = true; });
    QTRY_VERIFY(ranAfter);
    QVERIFY(window_->isVisible());
}

void MainWindowTest::saveWritesTheAllMembersTable() {
    QVERIFY(dir_.isValid());
    const QString path = dir_.filePath("start");  // the dialog adds ".csv"
    // The pending view is shown; the all-members table is saved all the same.
    window_->findChild<QRadioButton*>("RadioButton2")->click();
    // This marks the other table, so that saving the wrong one would put "pending" into the file
    // and fail the comparison.
    window_->Session().Pending.SetCell(0, 0, u"pending");
    AnswerSaveDialog(path);
    // trigger() returns only after the dialog has closed and the command has finished, so the file
    // can be read at once.
    window_->findChild<QAction*>("Save")->trigger();
    QFile file(path + ".csv");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The second line is the one empty row of the start table: five empty cells, hence four
    // commas.
    const QByteArray sjisHeading(
        "\x89\xf1\x93\x9a,id,\x83N\x83\x89\x83X,\x8fo\x90\xc8\x94\xd4\x8d\x86,"
        "\x8aw\x90\xb6\x8e\x81\x96\xbc\r\n,,,,\r\n");
    // 回答,id,クラス,出席番号,学生氏名 in Shift-JIS, then an empty row.
    QCOMPARE(file.readAll(), sjisHeading);

    // The dialog comes back with the file chosen last; cancelling writes nothing.
    QString offered;
    AnswerNextModal<QFileDialog>([&offered](QFileDialog* dialog) {
        // value(0) yields an empty string if nothing is selected, so the comparison below fails
        // instead of the index going out of range.
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    window_->findChild<QAction*>("Save")->trigger();
    QCOMPARE(offered, path + ".csv");
}

void MainWindowTest::saveFailureShowsErrorBoxNamingPath() {
    QVERIFY(dir_.isValid());
    // The parent folder is never created, so the file cannot be opened for writing. The name
    // already ends in ".csv", which lets the same path be looked for in the message.
    const QString path = dir_.filePath("no-such-folder/list.csv");
    AnswerSaveDialog(path);
    auto seen = AnswerNextBox(QMessageBox::Ok);
    // Through the event loop, so that the exception meets the error box.
    QTimer::singleShot(0, window_->findChild<QAction*>("Save"), &QAction::trigger);
    QTRY_VERIFY(seen->seen);
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QVERIFY2(seen->text.contains(path), qPrintable(seen->text));
    QVERIFY(!QFile::exists(path));
    QVERIFY(window_->isVisible());
}

void MainWindowTest::aboutBox() {
    auto* about = window_->findChild<AboutBox*>("AboutBox");
    QVERIFY(about);
    QVERIFY(about->isHidden());
    for (int time = 0; time < 2; ++time) {  // the same box each time, looking the same
        // Observations are stored and compared after the box has closed, because a failing QVERIFY
        // inside the lambda would return only from the lambda, leaving the box open.
        struct {
            AboutBox* box = nullptr;
            QRect frame, screen;
            bool stayedOnEsc = false;
        } seen;
        AnswerNextModal<AboutBox>([&seen](AboutBox* box) {
            seen.box = box;
            seen.frame = box->frameGeometry();
            seen.screen = box->screen()->availableGeometry();
            // Esc does not close it; the OK button does.
            QTest::keyClick(box, Qt::Key_Escape);
            seen.stayedOnEsc = box->isVisible();
            box->findChild<QPushButton*>("OKButton")->click();
        });
        window_->findChild<QAction*>("About")->trigger();
        QCOMPARE(seen.box, about);
        QVERIFY(seen.stayedOnEsc);
        // Integer centres of odd and even sizes round differently, so a total offset of 2 is
        // allowed: one pixel each way passes, two across and one down does not.
        QVERIFY((seen.frame.center() - seen.screen.center()).manhattanLength() <= 2);
        QVERIFY(about->isHidden());
    }
    QCOMPARE(about->windowTitle(), QString("バージョン情報"));
    QCOMPARE(about->size(), QSize(298, 213));
    QCOMPARE(about->findChild<QLabel*>("ProductName")->text(), QString("Quillmere"));
    QCOMPARE(about->findChild<QLabel*>("Version")->text(), QString("Version 1.01"));
    // The label shows a fixed text, while the tooltip follows kVersion, so a change of version
    // affects only the tooltip's expectation.
    QCOMPARE(about->findChild<QLabel*>("Version")->toolTip(), QString("Quillmere %1").arg(kVersion));
    QVERIFY(!about->findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
    QVERIFY(about->findChild<QPushButton*>("OKButton")->isDefault());
    auto* comments = about->findChild<QLabel*>("Comments");
    QCOMPARE(comments->geometry().topLeft(), QPoint(8, 104));
    QCOMPARE(comments->width(), 260);
    QVERIFY2(comments->height() >= 2 * comments->fontMetrics().height(), "the disclaimer wraps downwards");
    QCOMPARE(window_->Session().State, DataState::NoRoster);
}

void MainWindowTest::exitCloses() {
    // Closing only hides the window here; the object stays alive until cleanup(), so it can still
    // be asked whether it is visible.
    window_->findChild<QAction*>("Exit")->trigger();
    QVERIFY(!window_->isVisible());
}

// No key starts two commands of the window's menus, and a key works as its
// command does.
void MainWindowTest::shortcutKeysDistinctAndWorking() {
    QHash<QKeySequence, QString> taken;
    QList<QAction*> actions;
    // findChildren() searches recursively, so commands in submenus are compared with those of the
    // top menus too.
    for (QMenu* menu : window_->findChild<QMenuBar*>("MainMenu1")->findChildren<QMenu*>())
        actions += menu->actions();
    // Guards against an empty pass: if the lookup found hardly any actions, the loop below would
    // succeed without having compared anything.
    QVERIFY(actions.size() > 10);
    for (QAction* action : actions) {
        for (const QKeySequence& keys : action->shortcuts()) {
            QVERIFY2(!taken.contains(keys), qPrintable(action->objectName() + " and " + taken.value(keys)));
            taken.insert(keys, action->objectName());
        }
    }
    // The key works as the menu command does.
    window_->activateWindow();
    // Menu shortcuts respond only in the active window, so the key must not be sent before
    // activation is complete.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window_->isVisible());
}

void MainWindowTest::geometryRestoredWithinTheScreen_data() {
    QTest::addColumn<QRect>("saved");     // null: nothing kept
    QTest::addColumn<QRect>("restored");  // null: where it was before
    QTest::addColumn<bool>("sizeOnly");
    // Rows are built from the real screen's free area, so they hold for any resolution.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inside(area.left() + 40, area.top() + 50, 500, 300);
    QTest::newRow("nothing kept") << QRect() << QRect() << false;
    QTest::newRow("where it was") << inside << inside << false;
    // QRect::right() is left + width - 1, hence the + 1. On an area spanning 0 to 1919, the
    // restored window starts at 1919 + 1 - 500 = 1420 and its last column is 1919.
    QTest::newRow("off the right edge") << QRect(area.right() + 2000, area.top() + 50, 500, 300)
                                        << QRect(area.right() + 1 - 500, area.top() + 50, 500, 300) << false;
    // The system may leave room above for a title bar: the size is what counts.
    QTest::newRow("above and left of the screen") << QRect(area.left() - 3000, area.top() - 3000, 500, 300)
                                                  << QRect(area.topLeft(), QSize(500, 300)) << true;
    QTest::newRow("larger than the screen")
        << QRect(area.left() + 10, area.top() + 10, area.width() + 400, area.height() + 300) << area << false;
}

void MainWindowTest::geometryRestoredWithinTheScreen() {
    QFETCH(QRect, saved);
    QFETCH(QRect, restored);
    QFETCH(bool, sizeOnly);
    // Removes the key with everything below it, so that "nothing kept" really starts with nothing,
    // even if an earlier row failed and returned before the removal at the end.
    QSettings().remove(QStringLiteral("Window"));
    if (!saved.isNull()) {
        // A plain widget that is never shown stands in for the earlier window: the window system
        // has no chance to move it, so even off-screen positions are saved as given.
        QWidget before;
        before.setGeometry(saved);
        SaveWindowGeometry(before);
    }
    // A second window, separate from window_ and never shown, so its geometry is what the
    // constructor and the restore set.
    MainWindow window;
    const QRect start = window.geometry();
    RestoreWindowGeometry(window);
    const QRect area = window.screen()->availableGeometry();
    if (sizeOnly)
        QCOMPARE(window.geometry().size(), restored.size());
    else
        QCOMPARE(window.geometry(), restored.isNull() ? start : restored);
    // Holds for every row, including those where only the size is compared: whatever was saved,
    // the window must end up entirely on the screen.
    QVERIFY(area.contains(window.geometry()));
    QSettings().remove(QStringLiteral("Window"));
}

void MainWindowTest::startWindowScreenshot() {
    const QString path = qEnvironmentVariable("QUILLMERE_SCREENSHOT");
    if (path.isEmpty()) QSKIP("QUILLMERE_SCREENSHOT not set");
    // grab() renders the widget itself, without the system's frame, and save() picks the image
    // format from the file name's suffix.
    QVERIFY(window_->grab().save(path));
}

}  // namespace quillmere::ui::test
