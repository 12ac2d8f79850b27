#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quillmere::ui {

// What the window program's command line asks for.
struct CommandLine {
    enum class Request { Run, Help, Version, UsageError };
    Request Asked = Request::Run;
    // Help and Version: the text for standard output. UsageError: the
    // reason and a pointer to --help, for standard error.
    QString Answer;
    // Run: the workbooks named on the command line, in order, as given.
    QStringList Files;
};

// Parses arguments, the program's name first: --help (-h), --version (-v)
// and any number of FILE arguments ("--" ends the options). --help and
// --version win over any other argument; an unknown option is a usage
// error. Needs a QCoreApplication (the help text names the program).
CommandLine ParseCommandLine(const QStringList& arguments);

// Writes the answer to --help, --version or a usage error and answers the
// exit status: 0, or 2 for a usage error. Nothing for Run (status 0).
int PrintCommandLineAnswer(const CommandLine& commandLine);

// Answers --help and --version before the window's application object is
// made, so that both work without a display: the exit status when one of
// them was asked for (the answer is printed), nothing otherwise. Qt's own
// options (-style, -platform, ...) are left to the application object.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv);

}  // namespace quillmere::ui
