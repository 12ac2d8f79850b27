/*
 * Turns the program's arguments into a CommandLine, which holds either the files to open or a
 * finished text to print. AnswerHelpOrVersion parses them under a short-lived core application and
 * prints help or version alone; for a run or a usage error it prints nothing and leaves the
 * decision to its caller. PrintCommandLineAnswer chooses both the stream and the exit status from
 * Asked.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "QuillmereVersion.h"

namespace quillmere::ui {

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows who in a class roster has answered a survey."));
    // Qt's own help option would add --help-all, whose promise of Qt's
    // options helpText() does not keep.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The roster (.xlsx, .xls, .csv, .tsv or .txt), then Forms exports (.xlsx, .xls) to "
                       "merge, in order."),
        QStringLiteral("[FILE...]"));
    // parse() reports failure by its result, where process() would print and exit by itself. The
    // result is held back because options found beside an unknown one still count as set: "--bogus
    // --help" fails here and yet gets the help.
    const bool parsed = parser.parse(arguments);

    CommandLine commandLine;
    if (parser.isSet(help)) {
        commandLine.Asked = CommandLine::Request::Help;
        commandLine.Answer = parser.helpText();
    } else if (parser.isSet(version)) {
        commandLine.Asked = CommandLine::Request::Version;
        commandLine.Answer = QStringLiteral("quillmere %1\n").arg(QLatin1String(kVersion));
    } else if (!parsed) {
        commandLine.Asked = CommandLine::Request::UsageError;
        commandLine.Answer = QStringLiteral("quillmere: %1\nTry 'quillmere --help' for more information.\n")
                                 .arg(parser.errorText());
    } else {
        commandLine.Files = parser.positionalArguments();
    }
    return commandLine;
}

int PrintCommandLineAnswer(const CommandLine& commandLine) {
    const bool error = commandLine.Asked == CommandLine::Request::UsageError;
    std::FILE* stream = error ? stderr : stdout;
    // fputs adds no line end, so an Answer has to bring its own. The converted bytes live until
    // this statement ends, long enough for the call.
    std::fputs(commandLine.Answer.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return error ? 2 : 0;
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv) {
    // A core application is all the parser needs, and it opens no display.
    QCoreApplication core(argc, argv);
    const CommandLine commandLine = ParseCommandLine(core.arguments());
    if (commandLine.Asked != CommandLine::Request::Help && commandLine.Asked != CommandLine::Request::Version)
        return std::nullopt;
    return PrintCommandLineAnswer(commandLine);
}

}  // namespace quillmere::ui
