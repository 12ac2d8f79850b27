/*
 * Exercises the list of recent workbooks at two levels: the functions that keep it in QSettings,
 * and a main window that fills it by drops, dialogs and direct calls and takes entries in again
 * through the menu. The stored list outlives a window, so it is emptied before each test's window
 * is shown. The tests then compare ReadRecentFiles with an expected list, or fill the menu and
 * trigger its actions. Helpers that answer a dialog or box are set up before the call that opens
 * it, since that call does not return until it is answered.
 */
#include "RecentFilesTest.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/RecentFiles.h"
#include "ui/RecentFilesMenu.h"
#include "ui/StartFiles.h"
#include "ui/StatusLine.h"
#include "ui/TallyGridView.h"

namespace quillmere::ui::test {

namespace {

const QString kRoster = ExampleWorkbook("roster.xlsx");
const QString kForms = ExampleWorkbook("forms.xlsx");

// The darkest grey level of the pixels in rect: the text's ink.
int DarkestInk(const QImage& image, const QRect& rect) {
    // Starts at white, so an empty rect gives 255. The loops include bottom() and right(), which
    // in a QRect are the last row and column inside it.
    int darkest = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

}  // namespace

void RecentFilesTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
}

void RecentFilesTest::init() {
    // A list left by an earlier test or run would shift the positions compared in the tests. It
    // goes before the window is made, so the window starts with no entries.
    QSettings().remove("RecentFiles");
    window_ = ShownMainWindow();
    QVERIFY(window_);
}

void RecentFilesTest::cleanup() { window_.reset(); }

void RecentFilesTest::keptNewestFirstAndBounded() {
    // Odd numbers go in as rosters, even ones as responses. The list holds eight, so of 1 to 10
    // the paths 1 and 2 drop off.
    for (int i = 1; i <= 10; ++i)
        AddRecentFile(
            {QString("/data/%1.xlsx").arg(i), i % 2 ? WorkbookRole::Roster : WorkbookRole::Responses});
    // Moves the entry up instead of adding a second one: 10 9 8 7 6 5 4 3 becomes 5 10 9 8 7 6 4
    // 3.
    AddRecentFile({"/data/5.xlsx", WorkbookRole::Responses});  // again: first, in its new role
    const QList<RecentFile> expected{
        {"/data/5.xlsx", WorkbookRole::Responses}, {"/data/10.xlsx", WorkbookRole::Responses},
        {"/data/9.xlsx", WorkbookRole::Roster},    {"/data/8.xlsx", WorkbookRole::Responses},
        {"/data/7.xlsx", WorkbookRole::Roster},    {"/data/6.xlsx", WorkbookRole::Responses},
        {"/data/4.xlsx", WorkbookRole::Responses}, {"/data/3.xlsx", WorkbookRole::Roster},
    };
    QCOMPARE(ReadRecentFiles(), expected);

    RemoveRecentFile("/data/5.xlsx");
    // Seven remain: paths pushed off the end do not come back when there is room again.
    QCOMPARE(ReadRecentFiles(), expected.mid(1));

    // What the settings hold in a form not known here is passed over.
    const struct {
        const char* path;
        const char* role;
    } stored[] = {{"/data/a.xlsx", "responses"},
                  {"/data/b.xlsx", "chart"},
                  {"", "roster"},
                  {"/data/a.xlsx", "roster"},
                  {"/data/c.xls", "roster"}};
    QSettings settings;
    // Seven entries are still stored; writing only five over them could leave keys of the later
    // ones behind.
    settings.remove("RecentFiles");
    settings.beginWriteArray("RecentFiles");
    for (int i = 0; i < 5; ++i) {
        settings.setArrayIndex(i);
        settings.setValue("Path", stored[i].path);
        settings.setValue("Role", stored[i].role);
    }
    settings.endArray();
    settings.sync();
    // Of the five, b has an unknown role, the third has no path, and the second a.xlsx repeats a
    // path, where the first entry wins. That leaves a as responses and c, whose .xls ending is
    // accepted.
    QCOMPARE(ReadRecentFiles(), (QList<RecentFile>{{"/data/a.xlsx", WorkbookRole::Responses},
                                                   {"/data/c.xls", WorkbookRole::Roster}}));
}

// Dialogs, drops, a relative path: each workbook read goes first; one that
// did not open does not.
void RecentFilesTest::loadsAndMergesAreRecordedWithTheirRole() {
    QWidget* grid = window_->findChild<TallyGridView*>("StringGrid1")->viewport();
    QVERIFY(DragAndDrop(grid, Files({kRoster})));
    AnswerFileDialog(kForms);
    // Merges the export into the dropped roster, which gives two entries: the export as responses,
    // and the session, kept under the roster's path together with its response file. That path
    // then stands twice, told apart by role.
    window_->findChild<QAction*>("F2Open")->trigger();
    const QString missing = dir_.filePath("missing.xlsx");
    // Data is already merged, so a question comes first. It is answered with Yes, so what keeps
    // this file off the list is that it cannot be opened, not a refusal.
    auto add = AnswerNextBox(QMessageBox::Yes);
    window_->OpenWorkbook(WorkbookRole::Responses, missing, *window_);
    QVERIFY(add->seen);
    // The merge also made the session an entry of its own.
    QCOMPARE(ReadRecentFiles(), (QList<RecentFile>{{kRoster, WorkbookRole::Session, {{kForms, false, 0}}},
                                                   {kForms, WorkbookRole::Responses},
                                                   {kRoster, WorkbookRole::Roster}}));

    // The working directory is restored right after the call and before its result is checked: a
    // failing check returns at once and would leave the later tests in the wrong directory.
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QFileInfo(kRoster).path()));
    auto clear = AnswerNextBox(QMessageBox::Ok);
    window_->OpenWorkbook(WorkbookRole::Roster, "roster.xlsx", *window_);
    QDir::setCurrent(current);
    QVERIFY(clear->seen);
    // Stored as an absolute path, so the entry still names the file once the working directory has
    // changed.
    QCOMPARE(ReadRecentFiles().front(),
             (RecentFile{QFileInfo(kRoster).absoluteFilePath(), WorkbookRole::Roster}));
}

// A forms export taken in as a roster comes back as a roster, though a drop
// of it would merge it.
void RecentFilesTest::chosenFileComesInInItsRole() {
    // F1Open takes the export in as a roster. The roster dropped next takes its place without a
    // merge, so no session entry is made and the menu has two items.
    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F1Open")->trigger();
    QVERIFY(DragAndDrop(window_->findChild<TallyGridView*>("StringGrid1")->viewport(), Files({kRoster})));

    auto* menu = window_->findChild<RecentFilesMenu*>("RecentFiles");
    menu->Rebuild();
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QString("&1 roster.xlsx（名簿）"));
    QCOMPARE(items[1]->text(), QString("&2 forms.xlsx（名簿）"));
    QCOMPARE(items[1]->toolTip(), QDir::toNativeSeparators(kForms));
    // A merge would end in ResponsesMerged; RosterLoaded shows that the stored role decided.
    // Choosing also moves the entry from second place to the front.
    items[1]->trigger();
    QCOMPARE(window_->Session().State, DataState::RosterLoaded);
    QCOMPARE(window_->Session().Members.Cell(0, 1), u"ID");
    QCOMPARE(ReadRecentFiles().front().Path, kForms);

    QSettings().remove("RecentFiles");
    menu->Rebuild();
    // An empty list still gives one item, a disabled placeholder.
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions()[0]->text(), QString("（なし）"));
    QVERIFY(!menu->actions()[0]->isEnabled());
}

// A session comes back whole from one entry: the roster and each source in
// order, without a question, and the same tally as before.
void RecentFilesTest::sessionComesBackWhole() {
    // A second path with the same contents makes a second source whose answers count again: the 4
    // checked below for the seventh member is 2 from each file.
    const QString again = dir_.filePath("forms again.xlsx");
    QFile::remove(again);
    QVERIFY(QFile::copy(kForms, again));
    OpenStartFiles(*window_, {kRoster, kForms, again});
    // A copy, not a reference: the window that owns this session is replaced below.
    const TallySession before = window_->Session();
    QCOMPARE(before.Members.Cell(7, 0), u"4");

    // The new window has no session of its own, so whatever it shows later must come from the
    // stored entry and the files it names.
    window_ = ShownMainWindow();
    auto* menu = window_->findChild<RecentFilesMenu*>("RecentFiles");
    menu->Rebuild();
    QAction* session = menu->actions()[0];
    QCOMPARE(session->text(), QString("&1 roster.xlsx + 2 件の回答"));
    // Would answer and record a box if one came up; the empty list of texts shows that none did.
    EveryBoxAnswerer boxes(QMessageBox::Ok);
    session->trigger();
    QCOMPARE(boxes.Texts, QStringList());
    const TallySession& after = window_->Session();
    for (int r = 0; r < before.Members.RowCount(); ++r)
        QCOMPARE(after.Members.Rows(r), before.Members.Rows(r));
    QCOMPARE(after.Pending.RowCount(), before.Pending.RowCount());
    QCOMPARE(after.Sources.size(), 2u);
}

void RecentFilesTest::missingFileIsGreyedAndRemovedWhenChosen() {
    // A copy, so that it can be deleted without touching the example workbook.
    const QString gone = dir_.filePath("gone.xlsx");
    QVERIFY(QFile::copy(kRoster, gone));
    QWidget* grid = window_->findChild<TallyGridView*>("StringGrid1")->viewport();
    QVERIFY(DragAndDrop(grid, Files({gone})));
    QVERIFY(DragAndDrop(grid, Files({kForms})));
    QVERIFY(QFile::remove(gone));

    auto* menu = window_->findChild<RecentFilesMenu*>("RecentFiles");
    // The items are read once the menu has popped up, with no call to Rebuild here. Waiting until
    // it is exposed also settles the geometry used for the grab.
    menu->popup(window_->mapToGlobal(QPoint(300, 100)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The session of the roster gone, the export, the roster gone.
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 3);
    QVERIFY(ShowsMissingFile(*items[0]));
    QVERIFY(!ShowsMissingFile(*items[1]));
    QVERIFY(ShowsMissingFile(*items[2]));
    QVERIFY(items[2]->isEnabled());  // greyed, yet it can be chosen
    // Checks the look as well as the flag: if the present item's ink is at level 0, the missing
    // one's darkest pixel must be at 41 or lighter.
    const QImage image = menu->grab().toImage();
    const int present = DarkestInk(image, menu->actionGeometry(items[1]));
    const int missing = DarkestInk(image, menu->actionGeometry(items[2]));
    QVERIFY2(missing > present + 40, qPrintable(QString("ink %1 and %2").arg(present).arg(missing)));
    menu->close();

    // Both entries of the file go.
    auto box = AnswerNextBox(QMessageBox::Ok, 100);
    items[2]->trigger();
    QCOMPARE(ReadRecentFiles(), (QList<RecentFile>{{kForms, WorkbookRole::Responses}}));
    QCOMPARE(window_->findChild<StatusLine*>("StatusLine")->currentMessage(),
             QString("見つかりません: gone.xlsx"));
    QCOMPARE(window_->Session().State, DataState::ResponsesMerged);  // nothing taken in
    // Waits longer than the 100 given to AnswerNextBox, so that a late box would be noticed before
    // the test concludes that none was shown.
    QTest::qWait(200);
    QVERIFY(!box->seen);
}

}  // namespace quillmere::ui::test
