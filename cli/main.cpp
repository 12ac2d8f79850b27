// quillmere-cli: the workbook reader and the tally from the command
// line, for support and scripting. Each subcommand lives in its own file.
#include <iostream>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "DumpCommand.h"
#include "QuillmereVersion.h"
#include "TallyCommand.h"
#include "platform/CommandLineArguments.h"

namespace {

// The subcommands. A new one adds its line here.
constexpr quillmere::CliCommand kCommands[] = {
    {"dump", quillmere::kDumpUsage, quillmere::RunDump},
    {"tally", quillmere::kTallyUsage, quillmere::RunTally},
};

void PrintUsage(std::ostream& out) {
    out << "usage:\n";
    for (const auto& command : kCommands) out << "  " << command.Usage << "\n";
    out << "  quillmere-cli --help | --version\n";
}

}  // namespace

int main(int argc, char** argv) {
    // File names as the system gives them, also letters of no code page.
    const std::vector<std::string> all = quillmere::platform::CommandLineArguments(argc, argv);
    if (all.empty()) {
        PrintUsage(std::cerr);
        return quillmere::kUsageError;
    }
    const std::string& name = all[0];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    if (name == "--version") {
        std::cout << "quillmere-cli " << quillmere::kVersion << "\n";
        return 0;
    }
    for (const auto& command : kCommands) {
        if (name != command.Name) continue;
        const std::vector<std::string> args(all.begin() + 1, all.end());
        const int status = command.Run(args, std::cout, std::cerr);
        std::cout.flush();
        return std::cout ? status : 1;
    }
    std::cerr << "quillmere-cli: unknown command \"" << name << "\"\n";
    PrintUsage(std::cerr);
    return quillmere::kUsageError;
}
