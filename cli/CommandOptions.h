#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// One option of a subcommand as the user may spell it, and its line of help.
struct OptionDefinition {
    std::string_view Name;       // "--sheet", "-o"
    std::string_view Alias;      // another spelling ("--output"), or empty
    std::string_view ValueName;  // "NAME" for an option that takes a value; empty for a switch
    std::string_view Help;       // one line
};

// A subcommand's name, synopsis and options, from which its parser, its
// --help and its error lines are made.
struct CommandDefinition {
    std::string_view Name;   // "tally"
    std::string_view Usage;  // the synopsis, "quillmere-cli tally ..."
    std::span<const OptionDefinition> Options;
};

// An option as given: Name is the definition's Name whichever spelling was used.
struct GivenOption {
    std::string_view Name;
    std::string Value;  // empty for a switch
};

struct ParsedArguments {
    std::vector<GivenOption> Options;   // in the order given
    std::vector<std::string> Operands;  // the files
    bool Help = false;                  // -h or --help anywhere before "--"
};

// Splits args into options and operands the way most command-line programs
// do: a value after "--name=" or as the next argument ("-o FILE", "-oFILE"
// too); "--" ends the options; "-" alone is an operand. False, with the
// reason in English, for an unknown option, a missing value, or a value
// given to a switch; a -h or --help still sets Help then.
bool ParseArguments(const CommandDefinition& definition, const std::vector<std::string>& args,
                    ParsedArguments& parsed, std::string& reason);

// "usage: SYNOPSIS", then every option (-h and --help included) with its
// line of help, aligned.
std::string HelpText(const CommandDefinition& definition);

// How a subcommand's run speaks: every error line starts with
// "quillmere-cli NAME: " (written here alone), a usage error adds the
// synopsis and answers kUsageError.
class CommandOutput {
public:
    CommandOutput(const CommandDefinition& definition, std::ostream& out, std::ostream& err)
        : definition_(definition), out_(out), err_(err) {}

    // Starts an error line; the caller writes the rest and the line end.
    std::ostream& Error();
    // Writes the reason and the usage line to err; answers kUsageError.
    int UsageError(std::string_view reason);

    // The shared start of a run: parses args and hands them to interpret,
    // which fills the command's options and answers false (with a reason)
    // for a usage error. Answers the exit status when the run ends here: 0
    // after writing the help (when -h or --help was given, whatever else
    // was), kUsageError after a usage error; nothing when the command goes on.
    template <typename Interpret>
    std::optional<int> Start(const std::vector<std::string>& args, Interpret&& interpret) {
        ParsedArguments parsed;
        std::string reason;
        const bool parsedOk = ParseArguments(definition_, args, parsed, reason);
        if (parsed.Help) return Help();
        if (!parsedOk || !interpret(parsed, reason)) return UsageError(reason);
        return std::nullopt;
    }

    std::ostream& Out() { return out_; }
    std::ostream& Err() { return err_; }

private:
    int Help();

    const CommandDefinition& definition_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace quillmere
