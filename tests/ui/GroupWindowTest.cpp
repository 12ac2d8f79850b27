#include "GroupWindowTest.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include "UiTestSupport.h"
#include "fixtures/TextWorkbook.h"
#include "ui/GroupWindow.h"
#include "ui/StartFiles.h"

namespace quillmere::ui::test {

namespace {

const QString kRoster = ExampleWorkbook("roster.xlsx");
const QString kForms = ExampleWorkbook("forms.xlsx");

// The examples' students in three classes and one without; s2401, s2402,
// s2403, s2404, s2407 and s2409 answer in the forms export.
const QByteArray kGroupedRoster =
    "メール,学生氏名,クラス,部活\n"
    "s2401@example.ed.jp,青木 葵,2年A組,美術部\n"
    "s2402@example.ed.jp,石川 蓮,2年B組,野球部\n"
    "s2403@example.ed.jp,上田 陽菜,10年A組,美術部\n"
    "s2404@example.ed.jp,江藤 湊,2年A組,\n"
    "s2405@example.ed.jp,大野 結衣,2年B組,野球部\n"
    "s2406@example.ed.jp,加藤 悠真,2年B組,\n"
    "s2407@example.ed.jp,木村 芽依,,美術部\n"
    "s2408@example.ed.jp,小林 大和,2年B組,野球部\n"
    "s2409@example.ed.jp,佐藤 さくら,2年A組,\n"
    "s2410@example.ed.jp,鈴木 颯,10年A組,美術部\n";

GroupWindow* FindGroupWindow(const MainWindow& window) {
    return window.findChild<GroupWindow*>("GroupWindow");
}

// A view's rows as the user sees them, a row a line: cells joined by "|",
// hidden columns left out.
QStringList ShownRows(const QTableView* view) {
    const QAbstractItemModel* model = view->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col)
            if (!view->isColumnHidden(col)) cells << model->index(row, col).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

QStringList ShownHeadings(const QTableView* view) {
    QStringList headings;
    for (int col = 0; col < view->model()->columnCount(); ++col)
        if (!view->isColumnHidden(col)) headings << view->model()->headerData(col, Qt::Horizontal).toString();
    return headings;
}

QStringList ChooserItems(const QComboBox* chooser) {
    QStringList items;
    for (int i = 0; i < chooser->count(); ++i) items << chooser->itemText(i);
    return items;
}

// Picks the item as the user does, which emits activated.
void Choose(QComboBox* chooser, const QString& text) {
    const int index = chooser->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    chooser->setCurrentIndex(index);
    emit chooser->activated(index);
}

// Clicks the row of the table whose first cell is name.
void ClickGroup(QTableView* view, const QString& name) {
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() != name) continue;
        const QRect cell = view->visualRect(model->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        return;
    }
    QFAIL(qPrintable("no group " + name));
}

// The 合計 row in the status line's words.
QString TotalAsProgress(const QTableView* view) {
    const QStringList total = ShownRows(view).last().split('|');
    if (total.size() != 5 || total[0] != "合計") return "no total: " + total.join('|');
    return QString("回答済み %1 / %2 人（%3）").arg(total[2], total[1], total[4]);
}

}  // namespace

void GroupWindowTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
}

void GroupWindowTest::init() {
    QSettings().remove("GroupWindow");
    window_ = ShownMainWindow();
    QVERIFY(window_);
}

void GroupWindowTest::cleanup() { window_.reset(); }

// The menu command opens it beside the main window, which goes on taking
// commands; without a roster it shows the headings alone.
void GroupWindowTest::opensWithoutBlockingAndIsEmptyWithoutRoster() {
    GroupWindow* groups = FindGroupWindow(*window_);
    QVERIFY(groups);
    QVERIFY(groups->isHidden());
    QAction* command = window_->findChild<QAction*>("ShowGroups");
    QCOMPARE(command->text(), QString("グループ別の集計..."));
    command->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(groups));
    QVERIFY(!groups->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(groups->windowTitle(), QString("グループ別の集計"));

    auto* table = groups->findChild<QTableView*>("GroupTable");
    QCOMPARE(ShownHeadings(table), (QStringList{"グループ", "人数", "回答済み", "未回答", "回答率"}));
    QCOMPARE(ShownRows(table), QStringList());
    QCOMPARE(groups->findChild<QComboBox*>("GroupColumn")->count(), 0);
    QVERIFY(!groups->findChild<QPushButton*>("CopyIds")->isEnabled());

    groups->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Close)->click();
    QVERIFY(groups->isHidden());
}

// The roster's headings, the class column proposed; a column the user
// picks stays picked through a merge and comes back, by its heading, for a
// roster with its columns in another order.
void GroupWindowTest::chooserProposesAndRemembersTheColumn() {
    GroupWindow* groups = FindGroupWindow(*window_);
    auto* chooser = groups->findChild<QComboBox*>("GroupColumn");
    auto* table = groups->findChild<QTableView*>("GroupTable");
    const QString grouped = WriteFile(dir_, "grouped.csv", kGroupedRoster);
    OpenStartFiles(*window_, {grouped});
    window_->findChild<QAction*>("ShowGroups")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(groups));
    QCOMPARE(ChooserItems(chooser), (QStringList{"メール", "学生氏名", "クラス", "部活"}));
    QCOMPARE(chooser->currentText(), QString("クラス"));
    QCOMPARE(ShownRows(table).first(), QString("2年A組|3|0|3|0.0%"));

    Choose(chooser, "部活");
    QCOMPARE(ShownRows(table), (QStringList{"美術部|4|0|4|0.0%", "野球部|3|0|3|0.0%", "（なし）|3|0|3|0.0%",
                                            "合計|10|0|10|0.0%"}));
    OpenStartFiles(*window_, {grouped, kForms});
    QCOMPARE(chooser->currentText(), QString("部活"));
    QCOMPARE(ShownRows(table).first(), QString("美術部|4|3|1|75.0%"));

    // The examples' roster has no 部活: its クラス column is proposed.
    auto clear = AnswerNextBox(QMessageBox::Ok);
    OpenStartFiles(*window_, {kRoster});
    QVERIFY(clear->seen);
    QCOMPARE(ChooserItems(chooser), (QStringList{"メール", "クラス", "出席番号", "学生氏名"}));
    QCOMPARE(chooser->currentText(), QString("クラス"));

    // Another layout with 部活, in a new window: the heading remembered.
    const QString moved = WriteFile(dir_, "moved.csv", "部活,メール\n美術部,s2401@example.ed.jp\n");
    window_ = ShownMainWindow();
    OpenStartFiles(*window_, {moved});
    groups = FindGroupWindow(*window_);
    window_->findChild<QAction*>("ShowGroups")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(groups));
    QCOMPARE(groups->findChild<QComboBox*>("GroupColumn")->currentText(), QString("部活"));
}

// One row per group in natural order, the group without a value last, and
// 合計 with the status line's figures.
void GroupWindowTest::tableEndsInTheStatusLinesFigures() {
    OpenStartFiles(*window_, {WriteFile(dir_, "grouped.csv", kGroupedRoster), kForms});
    GroupWindow* groups = FindGroupWindow(*window_);
    window_->findChild<QAction*>("ShowGroups")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(groups));
    auto* table = groups->findChild<QTableView*>("GroupTable");
    QCOMPARE(ShownRows(table),
             (QStringList{"2年A組|3|3|0|100.0%", "2年B組|4|1|3|25.0%", "10年A組|2|1|1|50.0%",
                          "（なし）|1|1|0|100.0%", "合計|10|6|4|60.0%"}));
    QCOMPARE(TotalAsProgress(table), ShownProgress(*window_));
    QCOMPARE(ShownProgress(*window_), QString("回答済み 6 / 10 人（60.0%）"));
}

// A click on a group lists its pending members with their roster columns;
// 合計 lists everyone pending. The button copies the ids listed.
void GroupWindowTest::selectedGroupListsItsPendingMembersAndCopiesTheirIds() {
    OpenStartFiles(*window_, {WriteFile(dir_, "grouped.csv", kGroupedRoster), kForms});
    GroupWindow* groups = FindGroupWindow(*window_);
    window_->findChild<QAction*>("ShowGroups")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(groups));
    auto* table = groups->findChild<QTableView*>("GroupTable");
    auto* pending = groups->findChild<QTableView*>("PendingTable");
    auto* copy = groups->findChild<QPushButton*>("CopyIds");
    QCOMPARE(ShownRows(pending), QStringList());
    QVERIFY(!copy->isEnabled());

    ClickGroup(table, "2年B組");
    QCOMPARE(ShownHeadings(pending), (QStringList{"メール", "学生氏名", "クラス", "部活"}));
    QCOMPARE(ShownRows(pending), (QStringList{"s2405@example.ed.jp|大野 結衣|2年B組|野球部",
                                              "s2406@example.ed.jp|加藤 悠真|2年B組|",
                                              "s2408@example.ed.jp|小林 大和|2年B組|野球部"}));
    QCOMPARE(groups->findChild<QLabel*>("PendingSummary")->text(), QString("2年B組 の未回答者: 3 人"));
    QGuiApplication::clipboard()->clear();
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("s2405@example.ed.jp\ns2406@example.ed.jp\ns2408@example.ed.jp"));
    QCOMPARE(groups->findChild<QLabel*>("Note")->text(), QString("未回答者のIDを 3 件コピーしました"));

    // Everyone answered: nothing to copy.
    ClickGroup(table, "2年A組");
    QCOMPARE(ShownRows(pending), QStringList());
    QVERIFY(!copy->isEnabled());

    ClickGroup(table, "合計");
    QCOMPARE(ShownRows(pending).size(), 4);
    QCOMPARE(ShownRows(pending).last(), QString("s2410@example.ed.jp|鈴木 颯|10年A組|美術部"));
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text().split('\n').size(), 4);
}

// Open all the while, it counts the session as every command leaves it,
// and the group selected stays selected.
void GroupWindowTest::followsLoadMergeAddAndStartOver() {
    GroupWindow* groups = FindGroupWindow(*window_);
    window_->findChild<QAction*>("ShowGroups")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(groups));
    auto* table = groups->findChild<QTableView*>("GroupTable");
    auto* pending = groups->findChild<QTableView*>("PendingTable");
    const auto total = [table] { return ShownRows(table).last(); };

    AnswerFileDialog(WriteFile(dir_, "grouped.csv", kGroupedRoster));
    window_->findChild<QAction*>("F1Open")->trigger();
    QCOMPARE(total(), QString("合計|10|0|10|0.0%"));
    ClickGroup(table, "10年A組");
    QCOMPARE(ShownRows(pending).size(), 2);

    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F2Open")->trigger();
    QCOMPARE(total(), QString("合計|10|6|4|60.0%"));
    QCOMPARE(ShownRows(pending), QStringList{"s2410@example.ed.jp|鈴木 颯|10年A組|美術部"});
    QCOMPARE(TotalAsProgress(table), ShownProgress(*window_));

    auto add = AnswerNextBox(QMessageBox::Yes);
    AnswerFileDialog(kForms);
    window_->findChild<QAction*>("F2Open")->trigger();
    QVERIFY(add->seen);
    QCOMPARE(total(), QString("合計|10|6|4|60.0%"));

    // Started over with one response: one has answered.
    const QString one = QString::fromStdString(quillmere::test::WriteXlsx(
        "one-response.xlsx",
        {{"Form1", {{"開始", "完了", "メール", "名前", "Q1"}, {"", "", "s2410@example.ed.jp", "", "x"}}}}));
    auto startOver = AnswerNextBox(QMessageBox::No);
    AnswerFileDialog(one);
    window_->findChild<QAction*>("F2Open")->trigger();
    QVERIFY(startOver->seen);
    QCOMPARE(total(), QString("合計|10|1|9|10.0%"));
    QCOMPARE(ShownRows(pending).size(), 1);

    // A roster of another layout: its own columns and groups.
    auto clear = AnswerNextBox(QMessageBox::Ok);
    AnswerFileDialog(kRoster);
    window_->findChild<QAction*>("F1Open")->trigger();
    QVERIFY(clear->seen);
    QCOMPARE(ShownRows(table), (QStringList{"2年B組|10|0|10|0.0%", "合計|10|0|10|0.0%"}));
    QCOMPARE(ShownRows(pending), QStringList());
}

void GroupWindowTest::groupsScreenshot() {
    const QString path = qEnvironmentVariable("QUILLMERE_GROUPS_SCREENSHOT");
    if (path.isEmpty()) QSKIP("QUILLMERE_GROUPS_SCREENSHOT not set");
    window_->resize(720, 360);
    OpenStartFiles(*window_, {WriteFile(dir_, "grouped.csv", kGroupedRoster), kForms});
    GroupWindow* groups = FindGroupWindow(*window_);
    groups->resize(520, 540);
    window_->findChild<QAction*>("ShowGroups")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(groups));
    ClickGroup(groups->findChild<QTableView*>("GroupTable"), "2年B組");
    groups->findChild<QPushButton*>("CopyIds")->setFocus();
    QTest::qWait(50);  // the tables lay out their texts

    // The main window with its status line, and the group window below it,
    // shifted right as if opened beside it.
    QVERIFY(SaveWindowsPicture(*window_, *groups, path));
}

}  // namespace quillmere::ui::test
