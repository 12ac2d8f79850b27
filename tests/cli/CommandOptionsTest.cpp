/*
 * Checks what stands between a subcommand's argument list and its work. A small demo command is
 * fed to ParseArguments, which fills in options, operands and a help flag or gives a reason for
 * refusing, and to HelpText, which builds its text from the same option table. The real dump and
 * tally commands are then run on string streams, to see that their help agrees with their
 * synopsis. The last test covers the lookup of CSV encoding names.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CommandOptions.h"
#include "CsvEncodingName.h"
#include "DumpCommand.h"
#include "TallyCommand.h"

namespace quillmere {
namespace {

// The first column is the name the parser reports, whichever spelling was given:
// "--output=out.csv" comes back as "-o". An empty third column marks a switch, which is why
// "--flag=yes" is refused; otherwise it is the value's name in the help and in "needs a value
// (NAME)".
const OptionDefinition kOptions[] = {
    {"--flag", "", "", "a switch"},
    {"--name", "", "NAME", "a value"},
    {"-o", "--output", "FILE", "a short option with a long spelling"},
};
// The synopsis is printed as it stands after "usage: ". The table leaves out -h and --help, yet
// the parser accepts them and the help lists them.
const CommandDefinition kDemo{"demo", "quillmere-cli demo [--flag] [--name NAME] [-o FILE] FILE", kOptions};

// Each way of giving an option: what it is taken as, in order, and the
// operands left.
TEST(ParseArguments, AcceptedSpellings) {
    const struct {
        std::vector<std::string> Args;
        // A switch is expected with an empty value, the same pair that "--name=" gives for an
        // option with a value.
        std::vector<std::pair<std::string, std::string>> Options;
        // The first "--" is dropped and ends the options, so a later "--flag" or "-h" is an
        // operand. A lone "-" is an operand too.
        std::vector<std::string> Operands;
        bool Help;
    } cases[] = {
        {{"--name", "x", "f"}, {{"--name", "x"}}, {"f"}, false},
        {{"--name=x", "f"}, {{"--name", "x"}}, {"f"}, false},
        {{"--name=", "f"}, {{"--name", ""}}, {"f"}, false},
        {{"--name=a=b", "f"}, {{"--name", "a=b"}}, {"f"}, false},
        {{"--name", "-starts-with-dash"}, {{"--name", "-starts-with-dash"}}, {}, false},
        {{"-o", "out.csv", "f"}, {{"-o", "out.csv"}}, {"f"}, false},
        {{"-oout.csv", "f"}, {{"-o", "out.csv"}}, {"f"}, false},
        {{"--output=out.csv", "f"}, {{"-o", "out.csv"}}, {"f"}, false},
        {{"--output", "out.csv", "f"}, {{"-o", "out.csv"}}, {"f"}, false},
        {{"f", "--flag", "g"}, {{"--flag", ""}}, {"f", "g"}, false},
        {{"--", "--flag", "-"}, {}, {"--flag", "-"}, false},
        {{"-", "-h"}, {}, {"-"}, true},
        {{"--help"}, {}, {}, true},
        {{"--", "-h"}, {}, {"-h"}, false},
    };
    for (const auto& c : cases) {
        ParsedArguments parsed;
        std::string reason;
        // ASSERT leaves the test at the first refusal, since the comparisons below mean something
        // only for a parse that succeeded. The label reads Args[0], so a case needs at least one
        // argument.
        ASSERT_TRUE(ParseArguments(kDemo, c.Args, parsed, reason)) << c.Args[0] << ": " << reason;
        std::vector<std::pair<std::string, std::string>> options;
        // Flattened into pairs so that one comparison covers names, values, order and count.
        for (const GivenOption& given : parsed.Options) options.emplace_back(given.Name, given.Value);
        EXPECT_EQ(options, c.Options) << c.Args[0];
        EXPECT_EQ(parsed.Operands, c.Operands) << c.Args[0];
        EXPECT_EQ(parsed.Help, c.Help) << c.Args[0];
    }
}

TEST(ParseArguments, Refusals) {
    // "--nam" shows that a shortened name is not completed to "--name". A missing value is
    // reported under the spelling typed, so "--output" is named although the table's name for it
    // is "-o".
    const struct {
        std::vector<std::string> Args;
        std::string Reason;
        bool Help;
    } cases[] = {
        {{"--bogus", "f"}, "unknown option '--bogus'", false},
        {{"--nam", "f"}, "unknown option '--nam'", false},
        {{"-x"}, "unknown option '-x'", false},
        {{"--flag=yes", "f"}, "--flag takes no value", false},
        {{"f", "--name"}, "--name needs a value (NAME)", false},
        {{"f", "--output"}, "--output needs a value (FILE)", false},
        {{"f", "-o"}, "-o needs a value (FILE)", false},
        // The first reason stands; a help asked for is still seen.
        {{"--bogus", "--flag=1", "-h"}, "unknown option '--bogus'", true},
    };
    for (const auto& c : cases) {
        ParsedArguments parsed;
        std::string reason;
        // EXPECT lets the case go on, because the reason and the help flag have to be right after
        // a refusal as well.
        EXPECT_FALSE(ParseArguments(kDemo, c.Args, parsed, reason)) << c.Args[0];
        EXPECT_EQ(reason, c.Reason);
        EXPECT_EQ(parsed.Help, c.Help) << c.Args[0];
    }
}

// Every option on a line of its own, its help in one column.
TEST(HelpText, OneAlignedLinePerOption) {
    // The widest label sets the column: "-o, --output FILE" has 17 characters, so with an indent
    // of 2 and a gap of 2 the help texts start after 21. "--flag" has 6 and is padded with 13
    // spaces.
    EXPECT_EQ(HelpText(kDemo),
              "usage: quillmere-cli demo [--flag] [--name NAME] [-o FILE] FILE\n"
              "\n"
              "options:\n"
              "  --flag             a switch\n"
              "  --name NAME        a value\n"
              "  -o, --output FILE  a short option with a long spelling\n"
              "  -h, --help         show this help and exit\n");
}

// Each subcommand answers -h and --help alike, on standard output, and its
// help names every option of its synopsis.
TEST(CommandHelp, BothCommandsExplainEveryOption) {
    const struct {
        // Takes the arguments, then the streams for output and for errors; the result is the exit
        // status.
        int (*Run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
        std::string_view Usage;
        std::vector<std::string> Options;
    } commands[] = {
        {RunDump, kDumpUsage, {"--sheet NAME", "--cells RANGE"}},
        {RunTally,
         kTallyUsage,
         {"--pending", "--unmatched", "--ids", "--any-layout", "--key-column COLUMN", "--by COLUMN",
          "--group VALUE", "--encoding NAME", "--escape-formulas", "-o, --output FILE", "--format FORMAT",
          "-q, --quiet"}},
    };
    for (const auto& command : commands) {
        for (const char* help : {"-h", "--help"}) {
            std::ostringstream out, err;
            // Help wins over whatever else is given.
            EXPECT_EQ(command.Run({"--no-such-option", help}, out, err), 0) << help;
            EXPECT_EQ(err.str(), "");
            const std::string text = out.str();
            // rfind with position 0 can match only at the very start, so this is a prefix test.
            EXPECT_EQ(text.rfind("usage: " + std::string(command.Usage) + "\n", 0), 0u) << text;
            // The line break and indent before the label and the two spaces after it make it match
            // only as a whole entry in the left column, not as a word inside some help text.
            for (const std::string& option : command.Options)
                EXPECT_NE(text.find("\n  " + option + "  "), std::string::npos) << option << " in\n" << text;
            for (const std::string& option : command.Options) {
                // Cuts the label at its first space or comma: "--by COLUMN" gives "--by" and "-o,
                // --output FILE" gives "-o". A bare "--ids" has neither, and substr then keeps it
                // whole.
                const std::string name = option.substr(0, option.find_first_of(" ,"));
                EXPECT_NE(command.Usage.find(name), std::string::npos) << name << " is not in the synopsis";
            }
        }
    }
}

TEST(CsvEncodingNamed, SpellingsInAnyCase) {
    const struct {
        const char* Name;
        // An empty optional means the name is refused. The whole name has to match: "utf-8 " fails
        // for its trailing space and "sjis2" for its extra digit.
        std::optional<CsvEncoding> Encoding;
    } cases[] = {
        {"utf-8", CsvEncoding::Utf8},      {"UTF-8", CsvEncoding::Utf8},
        {"utf8", CsvEncoding::Utf8},       {"Utf8", CsvEncoding::Utf8},
        {"cp932", CsvEncoding::Cp932},     {"CP932", CsvEncoding::Cp932},
        {"shift_jis", CsvEncoding::Cp932}, {"Shift_JIS", CsvEncoding::Cp932},
        {"sjis", CsvEncoding::Cp932},      {"SJIS", CsvEncoding::Cp932},
        {"latin1", std::nullopt},          {"utf", std::nullopt},
        {"utf-8 ", std::nullopt},          {"", std::nullopt},
        {"sjis2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvEncodingNamed(c.Name), c.Encoding) << c.Name;
    EXPECT_EQ(AcceptedCsvEncodingNames(), "utf-8, utf8, cp932, shift_jis, sjis");
}

}  // namespace
}  // namespace quillmere
