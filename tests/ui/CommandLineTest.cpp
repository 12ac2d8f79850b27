#include "CommandLineTest.h"

#include <QTest>

#include "QuillmereVersion.h"
#include "ui/CommandLine.h"

namespace quillmere::ui::test {

using Request = CommandLine::Request;

void CommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("asked");
    QTest::addColumn<QStringList>("files");
    const QStringList none;
    QTest::newRow("nothing") << QStringList{"quillmere"} << Request::Run << none;
    QTest::newRow("files in order") << QStringList{"quillmere", "名簿.xlsx", "/tmp/forms 1.xls"}
                                    << Request::Run << QStringList{"名簿.xlsx", "/tmp/forms 1.xls"};
    QTest::newRow("file after --") << QStringList{"quillmere", "--", "-forms.xlsx", "--help"} << Request::Run
                                   << QStringList{"-forms.xlsx", "--help"};
    QTest::newRow("--help") << QStringList{"quillmere", "--help"} << Request::Help << none;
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

    const CommandLine error = ParseCommandLine({"quillmere", "--frobnicate"});
    QVERIFY2(error.Answer.contains("frobnicate"), qPrintable(error.Answer));
}

}  // namespace quillmere::ui::test
