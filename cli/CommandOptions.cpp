/*
 * Turns a subcommand's table of options into its parser, its help text and its error lines.
 * ParseArguments checks only the form of the arguments; what an option means, and whether it may
 * be repeated, is left to the interpret function that CommandOutput::Start calls next.
 */
#include "CommandOptions.h"

#include <algorithm>
#include <ostream>

#include "CliCommand.h"

namespace quillmere {

namespace {

constexpr std::string_view kHelpLine = "show this help and exit";

// The result points into the definition's own table; null means that no option has this spelling.
const OptionDefinition* FindOption(const CommandDefinition& definition, std::string_view spelling) {
    for (const OptionDefinition& option : definition.Options)
        if (spelling == option.Name || (!option.Alias.empty() && spelling == option.Alias)) return &option;
    return nullptr;
}

}  // namespace

// An error does not stop the loop, so a later --help is still seen; reason keeps the first error
// only.
bool ParseArguments(const CommandDefinition& definition, const std::vector<std::string>& args,
                    ParsedArguments& parsed, std::string& reason) {
    parsed = {};
    reason.clear();
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.Operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            parsed.Help = true;
            continue;
        }
        // "--name=value", "-oVALUE", or the spelling alone.
        std::string_view spelling = arg;
        std::optional<std::string> attached;
        if (arg.starts_with("--")) {
            // Only the first "=" splits: "--sheet=a=b" gives the value "a=b". "--sheet=" attaches
            // an empty value, which still counts as given.
            if (const auto equals = arg.find('='); equals != std::string::npos) {
                spelling = std::string_view(arg).substr(0, equals);
                attached = arg.substr(equals + 1);
            }
        } else if (arg.size() > 2) {
            spelling = std::string_view(arg).substr(0, 2);
            attached = arg.substr(2);
        }
        const OptionDefinition* option = FindOption(definition, spelling);
        if (!option) {
            if (reason.empty()) reason = "unknown option '" + arg + "'";
            continue;
        }
        if (option->ValueName.empty()) {
            if (attached && reason.empty()) reason = std::string(spelling) + " takes no value";
            parsed.Options.push_back({option->Name, {}});
            continue;
        }
        if (!attached) {
            if (i + 1 == args.size()) {
                if (reason.empty())
                    reason =
                        std::string(spelling) + " needs a value (" + std::string(option->ValueName) + ")";
                continue;
            }
            // The next argument is taken whatever it looks like, and the increment keeps the loop
            // from reading it again as an option or operand.
            attached = args[++i];
        }
        // Name is a view of the definition's text, not of args, so the definition must outlive
        // parsed.
        parsed.Options.push_back({option->Name, std::move(*attached)});
    }
    return reason.empty();
}

std::string HelpText(const CommandDefinition& definition) {
    // Each option as "  -o, --output FILE", its help in a column after the longest.
    std::vector<std::pair<std::string, std::string_view>> lines;
    for (const OptionDefinition& option : definition.Options) {
        std::string shown(option.Name);
        if (!option.Alias.empty()) shown += ", " + std::string(option.Alias);
        if (!option.ValueName.empty()) shown += " " + std::string(option.ValueName);
        lines.emplace_back(std::move(shown), option.Help);
    }
    lines.emplace_back("-h, --help", kHelpLine);
    // With "--sheet NAME" (12), "--cells RANGE" (13) and "-h, --help" (10) the width is 13, so the
    // help text follows after 3, 2 and 5 spaces.
    std::size_t width = 0;
    for (const auto& line : lines) width = std::max(width, line.first.size());
    std::string text = "usage: " + std::string(definition.Usage) + "\n\noptions:\n";
    for (const auto& [shown, help] : lines)
        text += "  " + shown + std::string(width - shown.size() + 2, ' ') + std::string(help) + "\n";
    return text;
}

std::ostream& CommandOutput::Error() { return err_ << "quillmere-cli " << definition_.Name << ": "; }

int CommandOutput::UsageError(std::string_view reason) {
    Error() << reason << "\nusage: " << definition_.Usage << "\n";
    return kUsageError;
}

// Help that was asked for is a normal result: it goes to out, and the status is 0.
int CommandOutput::Help() {
    out_ << HelpText(definition_);
    return 0;
}

}  // namespace quillmere
