#include "OtherSourcesTest.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include "UiTestSupport.h"
#include "ui/ErrorBox.h"
#include "ui/KeyColumnDialog.h"
#include "ui/RecentFiles.h"
#include "ui/RecentFilesMenu.h"
#include "ui/StatusLine.h"
#include "ui/TallyGridView.h"
#include "ui/ToQString.h"

namespace quillmere::ui::test {

namespace {

const QString kRoster = ExampleWorkbook("roster.xlsx");
const QString kForms = ExampleWorkbook("forms.xlsx");

// Another service's export: a timestamp first, the addresses in B (three
// match the roster), an old address in C (one matches), then the answer.
const QByteArray kResponses =
    "タイムスタンプ,メールアドレス,旧アドレス,参加しますか\r\n"
    "2026/12/01 10:00,s2401@example.ed.jp,s2409@example.ed.jp,はい\r\n"
    "2026/12/01 10:05,s2402@example.ed.jp,old@example.com,いいえ\r\n"
    "2026/12/01 10:07,s2402@example.ed.jp,old2@example.com,はい\r\n"
    "2026/12/01 10:09,S2403@example.ed.jp,,はい\r\n";

// What the key-column dialog showed, and the column chosen when it was answered.
struct SeenKeyDialog {
    bool seen = false;
    QString title;
    QString proposed;     // the chosen column's text as the dialog came up
    QStringList columns;  // the list's rows: letters, heading, matches
    int current = -1;     // the list's current row as the dialog came up
    QString picked;       // the chosen column's text after the pick
};

enum class KeyAnswer { Ok, Cancel, Escape };

// Answers the next key-column dialog: clicks row pickRow of the list first
// (none for -1), as the user would, then answers.
std::shared_ptr<SeenKeyDialog> AnswerKeyDialog(KeyAnswer answer, int pickRow = -1, int timeoutMs = 10000) {
    auto seen = std::make_shared<SeenKeyDialog>();
    AnswerNextModal<KeyColumnDialog>(
        [seen, answer, pickRow](KeyColumnDialog* dialog) {
            auto* chosen = dialog->findChild<QLabel*>("ChosenColumn");
            auto* list = dialog->findChild<QTreeWidget*>("Columns");
            seen->seen = true;
            seen->title = dialog->windowTitle();
            seen->proposed = chosen->text();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                seen->columns << QStringList{item->text(0), item->text(1), item->text(2)}.join('|');
            }
            seen->current = list->indexOfTopLevelItem(list->currentItem());
            if (pickRow >= 0) {
                QTreeWidgetItem* item = list->topLevelItem(pickRow);
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            }
            seen->picked = chosen->text();
            auto* buttons = dialog->findChild<QDialogButtonBox*>("Buttons");
            switch (answer) {
                case KeyAnswer::Ok:
                    buttons->button(QDialogButtonBox::Ok)->click();
                    break;
                case KeyAnswer::Cancel:
                    buttons->button(QDialogButtonBox::Cancel)->click();
                    break;
                case KeyAnswer::Escape:
                    QTest::keyClick(dialog, Qt::Key_Escape);
                    break;
            }
        },
        timeoutMs);
    return seen;
}

// Everything the commands may change, as text.
QStringList Snapshot(const TallySession& session) {
    QStringList lines{QString::number(int(session.State))};
    for (const TallyTable* table : {&session.Members, &session.Pending}) {
        lines << QString("%1x%2").arg(table->ColCount()).arg(table->RowCount());
        for (int row = 0; row < table->RowCount(); ++row) {
            QStringList cells;
            for (const Text& cell : table->Rows(row)) cells << ToQString(cell);
            lines << cells.join('|');
        }
    }
    for (const UnmatchedResponse& entry : session.Unmatched)
        lines << QString("%1|%2|%3")
                     .arg(ToQString(entry.FileName))
                     .arg(entry.SheetRow)
                     .arg(ToQString(entry.Key));
    return lines;
}

// Answer counts (column 0) of the roster's first rows, s2401 on.
QStringList Counts(const TallySession& session, int rows) {
    QStringList counts;
    for (int row = 1; row <= rows; ++row) counts << ToQString(session.Members.Cell(row, 0));
    return counts;
}

void OpenOtherResponses(MainWindow& window, const QString& path) {
    AnswerFileDialog(path);
    window.findChild<QAction*>("OpenOtherResponses")->trigger();
}

}  // namespace

void OtherSourcesTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
}

void OtherSourcesTest::init() {
    QSettings().remove("RecentFiles");
    window_ = ShownMainWindow();
    QVERIFY(window_);
}

void OtherSourcesTest::cleanup() { window_.reset(); }

void OtherSourcesTest::LoadExampleRoster() {
    AnswerFileDialog(kRoster);
    window_->findChild<QAction*>("F1Open")->trigger();
}

// The dialog comes up with the column of most matches chosen and every
// column listed with its count; OK merges by it.
void OtherSourcesTest::proposedColumnConfirmed() {
    const QString responses = WriteFile(dir_, "responses.csv", kResponses);
    LoadExampleRoster();
    auto seen = AnswerKeyDialog(KeyAnswer::Ok);
    OpenOtherResponses(*window_, responses);
    QVERIFY(seen->seen);
    QCOMPARE(seen->title, QString("キーの列"));
    QCOMPARE(seen->proposed, QString("キーの列: B「メールアドレス」 名簿のIDと一致 3 件"));
    QCOMPARE(seen->columns,
             (QStringList{"A|タイムスタンプ|0", "B|メールアドレス|3", "C|旧アドレス|1", "D|参加しますか|0"}));
    QCOMPARE(seen->current, 1);

    const TallySession& session = window_->Session();
    QCOMPARE(session.State, DataState::ResponsesMerged);
    QCOMPARE(Counts(session, 4), (QStringList{"1", "2", "", ""}));
    QCOMPARE(session.Members.Rows(0), (TextList{u"回答", u"メール", u"クラス", u"出席番号", u"学生氏名",
                                                u"タイムスタンプ", u"旧アドレス", u"参加しますか"}));
    QCOMPARE(session.Members.Cell(1, 6), u"s2409@example.ed.jp");
    QCOMPARE(session.Pending.RowCount(), 9);
    QCOMPARE(session.Unmatched.size(), size_t(1));
    QCOMPARE(session.Unmatched[0].FileName, u"responses.csv");
    QCOMPARE(session.Unmatched[0].SheetRow, 5);
    QCOMPARE(session.Unmatched[0].Suggestion, u"s2403@example.ed.jp");
    QCOMPARE(window_->findChild<TallyGridView*>("StringGrid1")->model()->columnCount(), 8);
    QVERIFY(window_->findChild<QLabel*>("Label1")->isHidden());
}

// Another column clicked in the list: its text replaces the proposed one's,
// and the responses are merged by it.
void OtherSourcesTest::anotherColumnPicked() {
    const QString responses = WriteFile(dir_, "responses.csv", kResponses);
    LoadExampleRoster();
    auto seen = AnswerKeyDialog(KeyAnswer::Ok, 2);
    OpenOtherResponses(*window_, responses);
    QVERIFY(seen->seen);
    QCOMPARE(seen->picked, QString("キーの列: C「旧アドレス」 名簿のIDと一致 1 件"));
    const TallySession& session = window_->Session();
    QCOMPARE(Counts(session, 10), (QStringList{"", "", "", "", "", "", "", "", "1", ""}));
    QCOMPARE(session.Members.Cell(9, 6), u"s2401@example.ed.jp");  // the addresses are answers now
    QCOMPARE(session.Unmatched.size(), size_t(2));                 // the empty key is no response
    QCOMPARE(session.Unmatched[1].Key, u"old2@example.com");
}

// Cancelled, with the button or Esc: no question, nothing changes.
void OtherSourcesTest::cancelChangesNothing() {
    const QString responses = WriteFile(dir_, "responses.csv", kResponses);
    LoadExampleRoster();
    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F2Open")->trigger();
    const QStringList before = Snapshot(window_->Session());
    for (KeyAnswer answer : {KeyAnswer::Cancel, KeyAnswer::Escape}) {
        auto question = AnswerNextBox(QMessageBox::No, 300);
        auto seen = AnswerKeyDialog(answer);
        OpenOtherResponses(*window_, responses);
        QVERIFY(seen->seen);
        QTest::qWait(400);
        QVERIFY(!question->seen);
        QCOMPARE(Snapshot(window_->Session()), before);
        QVERIFY(window_->findChild<QLabel*>("Label1")->isHidden());
    }
}

// No column holds a roster id: the core's message, no dialog, no change.
void OtherSourcesTest::noMatchingColumnChangesNothing() {
    const QString responses = WriteFile(dir_, "strangers.csv", "名前,メール\r\n青木,a@example.com\r\n");
    LoadExampleRoster();
    const QStringList before = Snapshot(window_->Session());
    auto dialog = AnswerKeyDialog(KeyAnswer::Ok, -1, 300);
    auto message = AnswerNextBox(QMessageBox::Ok);
    OpenOtherResponses(*window_, responses);
    QVERIFY(message->seen);
    QCOMPARE(message->title, ApplicationTitle());
    QCOMPARE(message->text, QString("名簿のIDと一致する列がありません。"));
    QTest::qWait(400);
    QVERIFY(!dialog->seen);
    QCOMPARE(Snapshot(window_->Session()), before);
}

void OtherSourcesTest::addingOrStartingOverAsksAsForAFormsExport_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<QStringList>("counts");  // s2401 to s2407
    QTest::addColumn<int>("unmatched");
    QTest::newRow("add") << true << QStringList{"2", "3", "1", "1", "", "", "2"} << 2;
    QTest::newRow("start over") << false << QStringList{"1", "2", "", "", "", "", ""} << 1;
}

// After a forms export, the same question as for a second export, asked
// once the key column is chosen.
void OtherSourcesTest::addingOrStartingOverAsksAsForAFormsExport() {
    QFETCH(bool, add);
    QFETCH(QStringList, counts);
    QFETCH(int, unmatched);
    const QString responses = WriteFile(dir_, "responses.csv", kResponses);
    LoadExampleRoster();
    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F2Open")->trigger();

    auto order = std::make_shared<QStringList>();
    AnswerNextModal<KeyColumnDialog>([order](KeyColumnDialog* dialog) {
        *order << "key column";
        dialog->accept();
    });
    auto seen = std::make_shared<SeenBox>();
    AnswerNextModal<QMessageBox>([order, seen, add](QMessageBox* box) {
        *order << "question";
        *seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        box->button(add ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    OpenOtherResponses(*window_, responses);
    QCOMPARE(*order, (QStringList{"key column", "question"}));
    QCOMPARE(seen->title, QString("確認"));
    QCOMPARE(seen->text, QString("既にあるデータに追加しますか？"));
    QCOMPARE(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(Counts(window_->Session(), 7), counts);
    QCOMPARE(int(window_->Session().Unmatched.size()), unmatched);
    QCOMPARE(window_->findChild<QLabel*>("UnmatchedCount")
                 ->text()
                 .contains(QString("未照合 %1 件").arg(unmatched)),
             true);
}

// Taken in again from the recent files, it goes through the same command,
// key-column dialog included.
void OtherSourcesTest::comesBackFromTheRecentFilesInItsRole() {
    const QString responses = WriteFile(dir_, "responses.csv", kResponses);
    LoadExampleRoster();
    AnswerKeyDialog(KeyAnswer::Ok);
    OpenOtherResponses(*window_, responses);
    // After the session, which keeps the key column chosen (the address, B).
    const QList<RecentFile> recent = ReadRecentFiles();
    QCOMPARE(recent[0].Role, WorkbookRole::Session);
    QCOMPARE(recent[0].Sources, (QList<RecentSource>{{responses, true, 2}}));
    QCOMPARE(recent[1], (RecentFile{responses, WorkbookRole::AnyLayoutResponses}));

    auto* menu = window_->findChild<RecentFilesMenu*>("RecentFiles");
    menu->Rebuild();
    QCOMPARE(menu->actions()[1]->text(), QString("&2 responses.csv（ほかの形式の回答）"));
    auto seen = AnswerKeyDialog(KeyAnswer::Ok);
    auto add = AnswerNextBox(QMessageBox::Yes);
    menu->actions()[1]->trigger();
    QVERIFY(seen->seen);
    QVERIFY(add->seen);
    QCOMPARE(Counts(window_->Session(), 2), (QStringList{"2", "4"}));
}

void OtherSourcesTest::csvRosterThroughTheOpenCommand_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << "roster.csv"
                           << QByteArray("ID,氏名\r\na01@example.jp,青木\r\na02@example.jp,石川\r\n");
    QTest::newRow("UTF-8 with BOM") << "roster.csv"
                                    << QByteArray(
                                           "\xEF\xBB\xBFID,氏名\na01@example.jp,青木\na02@example.jp,石川\n");
    QTest::newRow("CP932") << "roster.csv"
                           << QByteArray(
                                  "ID,\x8E\x81\x96\xBC\r\na01@example.jp,\x90\xC2\x96\xD8\r\n"
                                  "a02@example.jp,\x90\xCE\x90\xEC\r\n");
    QTest::newRow("tab-separated") << "roster.tsv"
                                   << QByteArray("ID\t氏名\na01@example.jp\t青木\na02@example.jp\t石川\n");
}

// 名簿を開く offers CSV files beside the workbooks and loads them as rosters.
void OtherSourcesTest::csvRosterThroughTheOpenCommand() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QStringList filters = window_->findChild<QFileDialog*>("OpenDialog1")->nameFilters();
    QCOMPARE(filters, (QStringList{"Excel (*.xlsx *.xls)", "CSV (*.csv *.tsv *.txt)"}));

    AnswerFileDialog(WriteFile(dir_, name, bytes));
    window_->findChild<QAction*>("F1Open")->trigger();
    const TallySession& session = window_->Session();
    QCOMPARE(session.State, DataState::RosterLoaded);
    QCOMPARE(session.Members.Rows(0), (TextList{u"回答", u"ID", u"氏名"}));
    QCOMPARE(session.Members.Rows(2), (TextList{u"", u"a02@example.jp", u"石川"}));
    QCOMPARE(session.Members.RowCount(), 3);
    QCOMPARE(window_->findChild<QLabel*>("AnswerProgress")->text(), QString("回答済み 0 / 2 人（0.0%）"));
}

// CSV comes in through the commands only: a drop keeps the workbooks' rule.
void OtherSourcesTest::droppedCsvIsStillRefused() {
    const QString roster = WriteFile(dir_, "roster.csv", "ID,氏名\r\na01@example.jp,青木\r\n");
    auto message = AnswerNextBox(QMessageBox::Ok);
    QVERIFY(DragAndDrop(window_->findChild<TallyGridView*>("StringGrid1")->viewport(), Files({roster})));
    QVERIFY(message->seen);
    QCOMPARE(message->title, ApplicationTitle());
    QCOMPARE(message->text, QString("Excelファイルを指定してください。"));
    QCOMPARE(window_->Session().State, DataState::NoRoster);
    QVERIFY(ReadRecentFiles().isEmpty());
}

}  // namespace quillmere::ui::test
