/*
 * Checks how an argument list becomes a request with its files or its answer text, and what the
 * main window looks like after opening such files. The `_data` slots fill tables that Qt Test
 * feeds row by row to the slot of the same name without the suffix. Parsing needs no window; the
 * start-up rows each show a fresh one, hand it the files and compare session state, one member's
 * count, message box and status line. Files are taken in order, and the first that fails ends the
 * run.
 */
#include "CommandLineTest.h"

#include <QFile>
#include <QTest>

#include "QuillmereVersion.h"
#include "UiTestSupport.h"
#include "ui/CommandLine.h"
#include "ui/MainWindow.h"
#include "ui/StartFiles.h"
#include "ui/StatusLine.h"
#include "ui/ToQString.h"

namespace quillmere::ui::test {

using Request = CommandLine::Request;

// Qt Test runs this once before the other slots, and a failure here keeps them from running. The
// temporary folder must exist because startFiles_data builds paths in it.
void CommandLineTest::initTestCase() {
    DropPlatformNoise();
    QVERIFY(dir_.isValid());
}

void CommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("asked");
    QTest::addColumn<QStringList>("files");
    const QStringList none;
    QTest::newRow("nothing") << QStringList{"quillmere"} << Request::Run << none;
    // The first argument is the program's own name and is not returned: three arguments give two
    // files, in the order typed and with the space kept.
    QTest::newRow("files in order") << QStringList{"quillmere", "名簿.xlsx", "/tmp/forms 1.xls"}
                                    << Request::Run << QStringList{"名簿.xlsx", "/tmp/forms 1.xls"};
    // After "--" everything is a file name, even a word that would otherwise ask for the help.
    QTest::newRow("file after --") << QStringList{"quillmere", "--", "-forms.xlsx", "--help"} << Request::Run
                                   << QStringList{"-forms.xlsx", "--help"};
    QTest::newRow("--help") << QStringList{"quillmere", "--help"} << Request::Help << none;
    // An option counts after a file name too, and the file already given is not reported: the list
    // is filled for Request::Run alone.
    QTest::newRow("-h among files") << QStringList{"quillmere", "a.xlsx", "-h"} << Request::Help << none;
    QTest::newRow("--version") << QStringList{"quillmere", "--version"} << Request::Version << none;
    QTest::newRow("help wins over an unknown option")
        << QStringList{"quillmere", "--frobnicate", "--help"} << Request::Help << none;
    QTest::newRow("unknown option") << QStringList{"quillmere", "--frobnicate", "a.xlsx"}
                                    << Request::UsageError << none;
}

void CommandLineTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(Request, asked);
    QFETCH(QStringList, files);
    const CommandLine commandLine = ParseCommandLine(arguments);
    QCOMPARE(commandLine.Asked, asked);
    QCOMPARE(commandLine.Files, files);
}

void CommandLineTest::answers() {
    const CommandLine help = ParseCommandLine({"quillmere", "--help"});
    // The words around it are Qt's, in the language of its loaded translation.
    QVERIFY2(help.Answer.contains(" [FILE...]\n"), qPrintable(help.Answer));
    QVERIFY(help.Answer.contains("--version"));

    const CommandLine version = ParseCommandLine({"quillmere", "-v"});
    QCOMPARE(version.Answer, QString("quillmere %1\n").arg(kVersion));

    // The option is looked for without its dashes, which leaves the rest of the wording free.
    const CommandLine error = ParseCommandLine({"quillmere", "--frobnicate"});
    QVERIFY2(error.Answer.contains("frobnicate"), qPrintable(error.Answer));
}

void CommandLineTest::startFiles_data() {
    const QString roster = ExampleWorkbook("roster.xlsx");
    const QString forms = ExampleWorkbook("forms.xlsx");
    // Neither this file nor notes.txt is created. The first has a workbook's name and gets as far
    // as a failed opening, noted on the status line; the second is turned down by a message box.
    const QString missing = dir_.filePath("missing.xlsx");
    const QString notes = dir_.filePath("notes.txt");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<DataState>("state");
    QTest::addColumn<QString>("count");    // member 7's answer count
    QTest::addColumn<QString>("message");  // the one message box, if any
    QTest::addColumn<QString>("note");     // the status line's note begins so
    QTest::newRow("roster alone") << QStringList{roster} << DataState::RosterLoaded << ""
                                  << ""
                                  << "";
    // One export gives member 7 two answers, so the same export twice gives 4 in the next row. An
    // empty count means that nothing was merged.
    QTest::newRow("roster and export") << QStringList{roster, forms} << DataState::ResponsesMerged << "2"
                                       << ""
                                       << "";
    // The second export is added without the question; being the first
    // again, the note points to the refresh.
    QTest::newRow("roster and two exports")
        << QStringList{roster, forms, forms} << DataState::ResponsesMerged << "4"
        << ""
        << "このファイルはすでに取り込まれています。";
    // The export after the missing workbook would have made the count "2"; the empty count and
    // RosterLoaded show that it was not reached.
    QTest::newRow("stops at a workbook that did not open")
        << QStringList{roster, missing, forms} << DataState::RosterLoaded << ""
        << ""
        << "開けませんでした: missing.xlsx: ";
    QTest::newRow("stops at a refused name")
        << QStringList{roster, notes, forms} << DataState::RosterLoaded << ""
        << "Excelファイルを指定してください。"
        << "";
    QTest::newRow("roster that did not open") << QStringList{missing, forms} << DataState::NoRoster << ""
                                              << ""
                                              << "開けませんでした: missing.xlsx: ";
}

void CommandLineTest::startFiles() {
    QFETCH(QStringList, files);
    QFETCH(DataState, state);
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(QString, note);
    const std::unique_ptr<MainWindow> started = ShownMainWindow();
    QVERIFY(started);
    MainWindow& window = *started;
    // Arranged before the files are opened, since a modal box would hold up OpenStartFiles until
    // it is answered.
    auto box = AnswerNextBox(QMessageBox::Ok, message.isEmpty() ? 100 : 10000);
    OpenStartFiles(window, files);
    QCOMPARE(window.Session().State, state);
    // Row 0 holds the headings, so row 7 is the seventh member; column 0 holds the count as text.
    QCOMPARE(ToQString(window.Session().Members.Cell(7, 0)), count);
    // Events run on for longer than the 100 given to AnswerNextBox before the test concludes that
    // no box came.
    if (message.isEmpty()) QTest::qWait(200);
    QCOMPARE(box->seen, !message.isEmpty());
    QCOMPARE(box->text, message);
    const QString shown = window.findChild<StatusLine*>("StatusLine")->currentMessage();
    // An expected note is compared by its beginning only, as the reason for a failed opening
    // follows it; where none is expected the line must be empty.
    QVERIFY2(note.isEmpty() ? shown.isEmpty() : shown.startsWith(note), qPrintable(shown));
}

}  // namespace quillmere::ui::test
