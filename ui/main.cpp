#include "QuillmereVersion.h"
#include "ui/CommandLine.h"
#include "ui/QuillmereApplication.h"

int main(int argc, char** argv) {
    using namespace quillmere::ui;
    if (const auto status = AnswerHelpOrVersion(argc, argv)) return *status;

    QuillmereApplication app(argc, argv);
    app.setApplicationVersion(QLatin1String(quillmere::kVersion));
    // Where QSettings keeps the recent files: ~/.config/Quillmere/quillmere.conf.
    app.setOrganizationName(QStringLiteral("Quillmere"));
    app.setApplicationName(QStringLiteral("quillmere"));
    // Lets the desktop match the window to its entry and icon.
    app.setDesktopFileName(QLatin1String(quillmere::kApplicationId));
    // Parsed again without Qt's own options, which the application took out.
    const CommandLine commandLine = ParseCommandLine(app.arguments());
    if (commandLine.Asked != CommandLine::Request::Run) return PrintCommandLineAnswer(commandLine);
    return RunProgram(app, commandLine.Files);
}
