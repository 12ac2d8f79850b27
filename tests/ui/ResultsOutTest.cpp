#include "ResultsOutTest.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

#include "UiTestSupport.h"
#include "fixtures/TextWorkbook.h"
#include "ui/StartFiles.h"
#include "ui/StatusLine.h"
#include "workbook/CPfExcel.h"

namespace quillmere::ui::test {

namespace {

const QString kRoster = ExampleWorkbook("roster.xlsx");
const QString kForms = ExampleWorkbook("forms.xlsx");
const QStringList kTypes{"csv (*.csv)", "CSV UTF-8 (*.csv)", "Excel ブック (*.xlsx)"};

// What the save dialog offered when it came up.
struct OfferedSave {
    QString type, file;
};

// Answers the next save dialog as the user would: the type chosen in its
// list (by row, with the keyboard; -1 keeps the one offered), then the name
// typed. offered receives what the dialog came up with.
void AnswerSaveDialog(const QString& path, int typeRow, OfferedSave* offered = nullptr) {
    AnswerNextModal<QFileDialog>([=](QFileDialog* dialog) {
        if (offered) *offered = {dialog->selectedNameFilter(), dialog->selectedFiles().value(0)};
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        if (typeRow >= 0 && types) {
            // As a choice in the list ends: the dialog hears of it by these signals.
            types->setCurrentIndex(typeRow);
            emit types->activated(typeRow);
            emit types->textActivated(types->itemText(typeRow));
        }
        // The dialog keeps the file saved the time before selected in its
        // list, and a selected file outweighs the name field unless the name
        // is typed with the focus in it (not so when the window is slow to
        // activate): the new file is selected first.
        dialog->selectFile(path);
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
        {
            // A question the dialog asks on accepting (a file that exists)
            // is answered, so that the test fails instead of waiting.
            EveryBoxAnswerer questions(QMessageBox::Yes);
            QMetaObject::invokeMethod(dialog, "accept");
        }
        if (dialog->isVisible()) dialog->reject();
    });
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks that the workbook's sheet of that name holds the table, cell for cell.
void CompareSheet(const QString& path, const std::u16string& sheet, const TallyTable& table) {
    workbook::CPfExcel reader;
    QVERIFY2(reader.Open(std::filesystem::path(path.toStdU16String())), reader.ErrorMessage.c_str());
    QVERIFY(reader.SelectSheet(sheet));
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col)
            QCOMPARE(reader.ReadCell(row + 1, col + 1), Text(table.Cell(row, col)));
}

// The addresses in the BCC of a mailto: URL, decoded.
QStringList Bcc(const QUrl& url) {
    if (url.scheme() != "mailto") return {"not mailto: " + url.toString()};
    return QUrlQuery(url).queryItemValue("bcc", QUrl::FullyDecoded).split(',');
}

QAction* Command(const MainWindow& window, const char* name) { return window.findChild<QAction*>(name); }

// The mail command as the File menu shows it, looked up as it opens.
QAction* MailCommand(MainWindow& window) {
    emit window.findChild<QMenu*>("F1")->aboutToShow();
    return Command(window, "MailPendingMembers");
}

}  // namespace

void ResultsOutTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
    QDesktopServices::setUrlHandler("mailto", &mail_, "Open");
}

void ResultsOutTest::cleanupTestCase() { QDesktopServices::unsetUrlHandler("mailto"); }

void ResultsOutTest::init() {
    QSettings().remove("Save");
    mail_.Urls.clear();
    window_ = ShownMainWindow();
    QVERIFY(window_);
}

void ResultsOutTest::cleanup() {
    window_.reset();
    QSettings().remove("Save");
}

// The three types in order, Shift-JIS first; each writes what it says; a
// name's extension outweighs the type; the type saved in last comes first
// next time, also in a new window.
void ResultsOutTest::saveDialogOffersTheTypesAndRemembersTheLast() {
    QStringList types;
    QString first;
    AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        types = dialog->nameFilters();
        first = dialog->selectedNameFilter();
        dialog->reject();
    });
    Command(*window_, "Save")->trigger();
    QCOMPARE(types, kTypes);
    QCOMPARE(first, kTypes[0]);

    const struct {
        QString typed;
        int typeRow;
        QString written;
        QByteArray starts;
        QString offeredType;
    } saves[] = {
        {"tally", 2, "tally.xlsx", "PK", kTypes[0]},
        {"list", 1, "list.csv", "\xEF\xBB\xBF\xE5\x9B\x9E", kTypes[2]},  // the byte-order mark, then 回
        {"typed.xlsx", 0, "typed.xlsx", "PK", kTypes[1]},
        {"sjis.csv", 2, "sjis.csv", "\x89\xF1\x93\x9A", kTypes[2]},  // 回答 in Shift-JIS
    };
    for (const auto& save : saves) {
        OfferedSave offered;
        AnswerSaveDialog(dir_.filePath(save.typed), save.typeRow, &offered);
        Command(*window_, "Save")->trigger();
        QCOMPARE(offered.type, save.offeredType);
        QVERIFY2(FileBytes(dir_.filePath(save.written)).startsWith(save.starts), qPrintable(save.written));
    }

    window_ = ShownMainWindow();
    OfferedSave offered;
    AnswerNextModal<QFileDialog>([&offered](QFileDialog* dialog) {
        offered.type = dialog->selectedNameFilter();
        dialog->reject();
    });
    Command(*window_, "Save")->trigger();
    QCOMPARE(offered.type, kTypes[0]);  // the last save, sjis.csv, was a Shift-JIS CSV
}

// The workbook holds the table of the view shown, in a sheet named after
// it, exactly; the CSV always holds all members.
void ResultsOutTest::workbookHoldsTheViewShown() {
    OpenStartFiles(*window_, {kRoster, kForms});
    const QString path = dir_.filePath("view.xlsx");
    window_->findChild<QRadioButton*>("RadioButton2")->click();
    AnswerSaveDialog(path, 2);
    Command(*window_, "Save")->trigger();
    CompareSheet(path, u"未回答のみ", window_->Session().Pending);
    QCOMPARE(window_->Session().Pending.RowCount(), 5);

    window_->findChild<QRadioButton*>("RadioButton1")->click();
    AnswerSaveDialog(dir_.filePath("all.xlsx"), -1);  // the type as last chosen
    Command(*window_, "Save")->trigger();
    CompareSheet(dir_.filePath("all.xlsx"), u"全員", window_->Session().Members);
}

void ResultsOutTest::shiftJisSaveCountsWhatItReplaced() {
    TallyTable& members = window_->Session().Members;
    members.SetCell(1, 1, u"\U00020BB7田");
    members.SetCell(1, 2, u"Zo\u00EB?");
    const QString path = dir_.filePath("replaced.csv");
    AnswerSaveDialog(path, 0);
    auto box = AnswerNextBox(QMessageBox::Ok);
    Command(*window_, "Save")->trigger();
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->text, QString("2 文字をシフトJISで表せないため「?」に置き換えました。"
                                "元の文字を残すには CSV UTF-8 か Excel ブックで保存してください。"));
    QCOMPARE(box->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(FileBytes(path).contains(",?\x93\x63,Zo??,"));  // written all the same: 田 is 93 63

    for (int typeRow : {1, 2}) {  // nothing is replaced in UTF-8 or in a workbook
        AnswerSaveDialog(dir_.filePath(typeRow == 1 ? "kept.csv" : "kept.xlsx"), typeRow);
        auto none = AnswerNextBox(QMessageBox::Ok, 300);
        Command(*window_, "Save")->trigger();
        QTest::qWait(400);
        QVERIFY(!none->seen);
    }
}

void ResultsOutTest::formulaGuardIsACheckableRememberedCommand() {
    QAction* guard = Command(*window_, "EscapeFormulas");
    QVERIFY(guard->isCheckable());
    QVERIFY(!guard->isChecked());
    QCOMPARE(guard->text(), QString("CSVの数式を無効化"));
    window_->Session().Members.SetCell(1, 1, u"=1+1");
    for (const bool on : {true, false}) {
        guard->setChecked(on);
        const QString name = on ? "guarded" : "unguarded";
        AnswerSaveDialog(dir_.filePath(name + ".csv"), 1);
        Command(*window_, "Save")->trigger();
        QVERIFY(FileBytes(dir_.filePath(name + ".csv")).contains(on ? ",'=1+1," : ",=1+1,"));
        // The workbook has no formulas to guard: its cell is the text itself.
        AnswerSaveDialog(dir_.filePath(name + ".xlsx"), 2);
        Command(*window_, "Save")->trigger();
        CompareSheet(dir_.filePath(name + ".xlsx"), u"全員", window_->Session().Members);
    }
    guard->setChecked(true);
    window_ = ShownMainWindow();
    QVERIFY(Command(*window_, "EscapeFormulas")->isChecked());
}

void ResultsOutTest::mailGoesToThePendingMembersAddresses() {
    QVERIFY(!MailCommand(*window_)->isEnabled());  // no roster yet
    OpenStartFiles(*window_, {kRoster, kForms});
    QAction* mail = MailCommand(*window_);
    QCOMPARE(mail->text(), QString("未回答者にメールを作成"));
    QVERIFY(mail->isEnabled());
    mail->trigger();
    QCOMPARE(mail_.Urls.size(), 1);
    QCOMPARE(Bcc(mail_.Urls[0]), (QStringList{"s2405@example.ed.jp", "s2406@example.ed.jp",
                                              "s2408@example.ed.jp", "s2410@example.ed.jp"}));
    QCOMPARE(window_->findChild<StatusLine*>("StatusLine")->currentMessage(),
             QString("未回答者 4 人へのメールを作成しました"));
}

// Ids that are no addresses: the roster column that holds them is named in
// the command; "+" and "&" are percent-encoded. A roster without any
// address leaves the command disabled.
void ResultsOutTest::mailFindsTheAddressColumnAndEncodes() {
    const QString roster = QString::fromStdString(
        quillmere::test::WriteXlsx("mail-roster.xlsx", {{"名簿",
                                                         {{"番号", "氏名", "保護者メール"},
                                                          {"001", "山田", "yamada+1@example.jp"},
                                                          {"002", "佐藤", "sato&co@example.jp"},
                                                          {"003", "鈴木", ""}}}}));
    window_->OpenWorkbook(WorkbookRole::Roster, roster, *window_);
    QAction* mail = MailCommand(*window_);
    QCOMPARE(mail->text(), QString("未回答者にメールを作成（メール列: C）"));
    QVERIFY(mail->isEnabled());
    mail->trigger();
    QCOMPARE(mail_.Urls.size(), 1);
    const QByteArray encoded = mail_.Urls[0].toEncoded();
    QVERIFY2(encoded.contains("yamada%2B1@example.jp") && encoded.contains("sato%26co@example.jp"), encoded);
    QCOMPARE(Bcc(mail_.Urls[0]), (QStringList{"yamada+1@example.jp", "sato&co@example.jp"}));

    const QString noMail = QString::fromStdString(
        quillmere::test::WriteXlsx("no-mail.xlsx", {{"名簿", {{"番号", "氏名"}, {"001", "山田"}}}}));
    window_->OpenWorkbook(WorkbookRole::Roster, noMail, *window_);
    QVERIFY(!MailCommand(*window_)->isEnabled());
    QCOMPARE(MailCommand(*window_)->text(), QString("未回答者にメールを作成"));
}

void ResultsOutTest::manyAddressesAreSplitIntoDrafts() {
    std::vector<std::vector<std::string>> rows{{"メール", "氏名"}};
    QStringList addresses;
    for (int i = 0; i < 200; ++i) {
        addresses << QString("student-%1@example.ed.jp").arg(i, 3, 10, QChar('0'));
        rows.push_back({addresses.back().toStdString(), "x"});
    }
    const QString roster = QString::fromStdString(quillmere::test::WriteXlsx("many.xlsx", {{"名簿", rows}}));
    window_->OpenWorkbook(WorkbookRole::Roster, roster, *window_);
    auto box = AnswerNextBox(QMessageBox::Ok);
    MailCommand(*window_)->trigger();
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->text,
             QString("未回答者 200 人のアドレスは 1 通には長すぎるため、3 通の下書きに分けました。"));
    QCOMPARE(mail_.Urls.size(), 3);
    QStringList all;
    for (const QUrl& url : mail_.Urls) {
        QVERIFY(url.toEncoded().size() <= 1900);
        all += Bcc(url);
    }
    QCOMPARE(all, addresses);
}

void ResultsOutTest::resultsOutScreenshot() {
    const QString path = qEnvironmentVariable("QUILLMERE_EXPORT_SCREENSHOT");
    if (path.isEmpty()) QSKIP("QUILLMERE_EXPORT_SCREENSHOT not set");
    window_->resize(640, 330);
    OpenStartFiles(*window_, {kRoster, kForms});

    // The File menu, open, with the mail command and the formula guard.
    QMenu* file = window_->findChild<QMenu*>("F1");
    file->popup(window_->mapToGlobal(QPoint(8, window_->menuBar()->height())));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    QTest::qWait(50);
    const QPixmap main = window_->grab();
    const QPixmap menu = file->grab();
    file->close();

    // The save dialog, its list of types open.
    QPixmap dialogShot, listShot;
    QPoint listAt;
    AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->resize(600, 360);
        QDir(dir_.path()).mkdir("結果");
        dialog->setDirectory(dir_.filePath("結果"));
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText("集計");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        types->showPopup();
        QTest::qWait(100);
        dialogShot = dialog->grab();
        QWidget* popup = types->view()->window();
        listShot = popup->grab();
        listAt = dialog->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
        types->hidePopup();
        dialog->reject();
    });
    Command(*window_, "Save")->trigger();
    QVERIFY(!dialogShot.isNull());

    // The window with its File menu on the left, the dialog on the right.
    const QPoint menuAt(8, window_->menuBar()->height());
    const QPoint dialogAt(main.width() + 16, 0);
    QPixmap shot(dialogAt.x() + dialogShot.width() + 1,
                 std::max({main.height(), menuAt.y() + menu.height(), dialogShot.height(),
                           listAt.y() + listShot.height()}) +
                     1);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, main);
    painter.drawPixmap(menuAt, menu);
    painter.drawPixmap(dialogAt, dialogShot);
    painter.drawPixmap(dialogAt + listAt, listShot);
    painter.setPen(Qt::darkGray);
    painter.drawRect(QRect(QPoint(0, 0), main.size()).adjusted(0, 0, -1, -1));
    painter.drawRect(QRect(menuAt, menu.size()).adjusted(0, 0, -1, -1));
    painter.drawRect(QRect(dialogAt, dialogShot.size()).adjusted(0, 0, -1, -1));
    painter.end();
    QVERIFY(shot.toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).save(path));
}

}  // namespace quillmere::ui::test
