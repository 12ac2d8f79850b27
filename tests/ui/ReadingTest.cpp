#include "ReadingTest.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "fixtures/TextWorkbook.h"
#include "ui/CommandWorker.h"
#include "ui/StatusLine.h"

namespace quillmere::ui::test {

namespace {

using quillmere::test::FixtureSheet;

// Large enough that reading and merging the export takes a while on any
// machine the tests run on; the progress is made to show at once, so that
// it does not depend on how long.
constexpr int kMembers = 30000;
constexpr int kQuestions = 12;

std::string MemberId(int i) { return "M" + std::to_string(100000 + i); }

FixtureSheet Roster() {
    FixtureSheet sheet{"Sheet1", {{"id", "氏名"}}};
    for (int i = 0; i < kMembers; ++i) sheet.Rows.push_back({MemberId(i), "名前" + std::to_string(i)});
    return sheet;
}

// An export in which members respond in turn, several times over, with
// answers that differ from row to row.
FixtureSheet Export(int responses) {
    std::vector<std::string> headings{"開始", "完了", "学籍番号", "名前"};
    for (int q = 1; q <= kQuestions; ++q) headings.push_back("Q" + std::to_string(q));
    FixtureSheet sheet{"Form1", {headings}};
    for (int r = 0; r < responses; ++r) {
        std::vector<std::string> row{"9:00", "9:05", MemberId(r % kMembers), "回答者"};
        for (int q = 1; q <= kQuestions; ++q) row.push_back("答え" + std::to_string((r * q) % 997));
        sheet.Rows.push_back(row);
    }
    return sheet;
}

QString Copied(const QTemporaryDir& dir, const QString& name, const std::string& written) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    return QFile::copy(QString::fromStdString(written), path) ? path : QString();
}

QString Note(MainWindow& window) { return window.findChild<StatusLine*>("StatusLine")->currentMessage(); }

// What a stop must leave exactly as it was.
struct SessionPicture {
    std::vector<TextList> Members, Pending;
    DataState State;
    std::size_t Unmatched;
    std::size_t Sources;

    explicit SessionPicture(const TallySession& session)
        : State(session.State), Unmatched(session.Unmatched.size()), Sources(session.Sources.size()) {
        for (int r = 0; r < session.Members.RowCount(); ++r) Members.push_back(session.Members.Rows(r));
        for (int r = 0; r < session.Pending.RowCount(); ++r) Pending.push_back(session.Pending.Rows(r));
    }
    bool operator==(const SessionPicture&) const = default;
};

// Calls act once, as soon as the progress with its 中止 button shows during
// a reading; with
// rowsCounted, once it counts rows too: the sheet has been parsed and the
// command goes through its rows, checking for a stop as it goes.
void WhenProgressShows(MainWindow& window, std::function<void()> act, bool rowsCounted = false) {
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, &window, [timer, &window, act, rowsCounted] {
        auto* progress = window.findChild<QWidget*>("ReadProgress");
        // Under the busy label: the questions before the reading are answered.
        if (!progress || !progress->isVisible() || !window.findChild<QLabel*>("Label1")->isVisible()) return;
        if (rowsCounted && window.findChild<QProgressBar*>("ReadProgressBar")->maximum() == 0) return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(5);
}

}  // namespace

void ReadingTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
    roster_ = Copied(dir_, "roster.xlsx", quillmere::test::WriteXlsx("reading-roster.xlsx", {Roster()}));
    smallExport_ = Copied(dir_, "small.xlsx", quillmere::test::WriteXlsx("reading-small.xlsx", {Export(50)}));
    largeExport_ =
        Copied(dir_, "large.xlsx", quillmere::test::WriteXlsx("reading-large.xlsx", {Export(3 * kMembers)}));
    QVERIFY(!roster_.isEmpty() && !smallExport_.isEmpty() && !largeExport_.isEmpty());
}

void ReadingTest::init() {
    window_ = ShownMainWindow();
    QVERIFY(window_);
    window_->SetProgressDelay(0);
}

void ReadingTest::cleanup() { window_.reset(); }

void ReadingTest::LoadRosterAndSmallExport() {
    const EveryBoxAnswerer answerer(QMessageBox::Ok);  // the roster is larger than supported
    QCOMPARE(window_->OpenWorkbook(WorkbookRole::Roster, roster_, *window_).Status, IntakeStatus::Read);
    QCOMPARE(window_->OpenWorkbook(WorkbookRole::Responses, smallExport_, *window_).Status,
             IntakeStatus::Read);
    QCOMPARE(window_->Session().State, DataState::ResponsesMerged);
}

// While the export is read and merged, a timer of the window's thread keeps
// ticking: the longest gap between ticks stays far below what the reading
// takes. The busy label stands the whole time, the progress counts the
// export's rows, and both go again. A short reading shows no progress.
void ReadingTest::theWindowStaysLiveWhileALargeExportIsMerged() {
    LoadRosterAndSmallExport();
    auto* label = window_->findChild<QLabel*>("Label1");
    auto* progress = window_->findChild<QWidget*>("ReadProgress");
    auto* bar = window_->findChild<QProgressBar*>("ReadProgressBar");
    QVERIFY(label && progress && bar);

    QElapsedTimer clock;
    qint64 last = -1, longestGap = 0;
    int ticksWhileBusy = 0, largestTotal = 0;
    bool progressSeen = false;
    QTimer ticker;
    ticker.setInterval(5);
    connect(&ticker, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        if (!label->isVisible()) {
            last = -1;
            return;
        }
        if (last >= 0) longestGap = std::max(longestGap, now - last);
        last = now;
        ++ticksWhileBusy;
        if (progress->isVisible()) {
            progressSeen = true;
            largestTotal = std::max(largestTotal, bar->maximum());
        }
    });
    clock.start();
    ticker.start();
    const EveryBoxAnswerer answerer(QMessageBox::Yes);  // add to the merged data
    const IntakeResult result = window_->OpenWorkbook(WorkbookRole::Responses, largeExport_, *window_);
    const qint64 took = clock.elapsed();
    ticker.stop();

    QCOMPARE(result.Status, IntakeStatus::Read);
    QCOMPARE(result.Matched, 3 * kMembers + 0);
    QCOMPARE(answerer.Texts, QStringList{"既にあるデータに追加しますか？"});
    // A window blocked by the reading would not tick at all under the label.
    QVERIFY2(ticksWhileBusy >= 10, qPrintable(QString("%1 ticks in %2 ms").arg(ticksWhileBusy).arg(took)));
    // Generous, and more so on a machine loaded enough (a sanitizer build
    // beside other tests) that the reading takes many times its usual second
    // or two: the scheduler's pauses grow with it, while work on this thread
    // would leave a gap as long as the whole reading.
    const qint64 allowedGap = std::max<qint64>(400, took / 10);
    QVERIFY2(longestGap < allowedGap,
             qPrintable(QString("a gap of %1 ms in %2 ms").arg(longestGap).arg(took)));
    QVERIFY(progressSeen);
    QCOMPARE(largestTotal, 3 * kMembers + 1);  // the export's rows, its heading row too
    QVERIFY(!label->isVisible());
    QVERIFY(!progress->isVisible());
    QCOMPARE(window_->Session().Members.Cell(1, 0), u"4");  // once in the small export, three times here

    window_->SetProgressDelay(CommandWorker::kProgressDelayMs);
    progressSeen = false;
    clock.start();
    ticker.start();
    QCOMPARE(window_->OpenWorkbook(WorkbookRole::Responses, smallExport_, *window_).Status,
             IntakeStatus::Read);
    ticker.stop();
    if (clock.elapsed() < CommandWorker::kProgressDelayMs) QVERIFY(!progressSeen);
}

void ReadingTest::stoppingLeavesTheSessionAsBeforeTheCommand_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("adding to the merged data") << QMessageBox::Yes;
    QTest::newRow("after the start-over was chosen") << QMessageBox::No;
}

// 中止 during the merge: the tables, the state, the unmatched list and the
// sources are those from before the command, also when its question had
// already started over; the status line says so, and nothing else is shown.
void ReadingTest::stoppingLeavesTheSessionAsBeforeTheCommand() {
    QFETCH(QMessageBox::StandardButton, answer);
    LoadRosterAndSmallExport();
    const SessionPicture before(window_->Session());
    QVERIFY(before.Unmatched > 0 || before.Sources == 1);

    const EveryBoxAnswerer answerer(answer);
    WhenProgressShows(*window_, [this] { window_->findChild<QPushButton*>("CancelRead")->click(); });
    AnswerFileDialog(largeExport_);
    window_->findChild<QAction*>("F2Open")->trigger();

    QCOMPARE(answerer.Texts, QStringList{"既にあるデータに追加しますか？"});  // no error box
    QVERIFY(SessionPicture(window_->Session()) == before);
    QCOMPARE(Note(*window_), QString("読み込みを中止しました"));
    QVERIFY(!window_->findChild<QLabel*>("Label1")->isVisible());
    QVERIFY(!window_->findChild<QWidget*>("ReadProgress")->isVisible());
    QCOMPARE(ShownProgress(*window_), QString("回答済み 50 / %1 人（0.2%）").arg(kMembers));
}

// Another command during a read is refused on the status line, never
// queued: the refresh (F5) and a heading click change nothing, the open
// command opens no dialog.
void ReadingTest::aSecondCommandIsRefusedWhileOneReads() {
    LoadRosterAndSmallExport();
    const EveryBoxAnswerer answerer(QMessageBox::Yes);
    QString refusal;
    bool dialogOpened = false;
    WhenProgressShows(*window_, [&] {
        window_->findChild<QAction*>("Refresh")->trigger();
        refusal = Note(*window_);
        window_->findChild<QAction*>("F1Open")->trigger();
        dialogOpened = QApplication::activeModalWidget() != nullptr;
    });
    QCOMPARE(window_->OpenWorkbook(WorkbookRole::Responses, largeExport_, *window_).Status,
             IntakeStatus::Read);
    QCOMPARE(refusal, QString("ファイルを読み込み中です。終わってから、もう一度どうぞ。"));
    QVERIFY(!dialogOpened);
    QCOMPARE(answerer.Texts, QStringList{"既にあるデータに追加しますか？"});
    QCOMPARE(window_->Session().Sources.size(), 2u);
}

// Closing the window while the export's rows are merged stops the merge,
// and the window goes soon after, without waiting for the merge to end. (A
// sheet being parsed is parsed to its end first.)
void ReadingTest::closingDuringAReadStopsItAndCloses() {
    LoadRosterAndSmallExport();
    const SessionPicture before(window_->Session());
    const EveryBoxAnswerer answerer(QMessageBox::Yes);
    QElapsedTimer closing;
    WhenProgressShows(
        *window_,
        [&] {
            closing.start();
            window_->close();
        },
        true);
    AnswerFileDialog(largeExport_);
    window_->findChild<QAction*>("F2Open")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->isVisible(), 5000);
    QVERIFY2(closing.elapsed() < 1000, qPrintable(QString("closed after %1 ms").arg(closing.elapsed())));
    QVERIFY(SessionPicture(window_->Session()) == before);
}

}  // namespace quillmere::ui::test
