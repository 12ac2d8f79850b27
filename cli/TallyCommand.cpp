#include "TallyCommand.h"

#include <exception>
#include <ostream>

#include "CliCommand.h"
#include "PosixTextLocale.h"
#include "SameFile.h"
#include "core/CsvExport.h"
#include "core/LoadRoster.h"
#include "core/MergeResponses.h"
#include "workbook/text/Utf8.h"

namespace quillmere {

namespace {

// Shows every message as a line and answers every question the way that
// keeps all the files' data: OK to clearing (there is nothing yet), Yes to
// adding.
class ConsoleFrontEnd : public TallyFrontEnd {
public:
    explicit ConsoleFrontEnd(std::ostream& err) : err_(err) {}

    void ShowMessage(const Text& text) override { err_ << workbook::Utf8FromUtf16(text) << '\n'; }

    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override {
        const bool yesNo = buttons == QuestionButtons::YesNo;
        err_ << workbook::Utf8FromUtf16(text) << (yesNo ? " (はい)" : "") << '\n';
        return yesNo ? QuestionAnswer::Yes : QuestionAnswer::Ok;
    }

    void ShowBusy() override {}
    void HideBusy() override {}
    void LayoutGrids() override {}

private:
    std::ostream& err_;
};

struct TallyOptions {
    bool Pending = false;
    CsvEncoding Encoding = CsvEncoding::Cp932;
    FormulaGuard Guard = FormulaGuard::Off;
    std::string Output;  // empty: standard output
    std::vector<std::string> Files;
    bool Help = false;  // --help: print the usage and stop
};

// False (with a reason) for a usage error.
bool ParseArgs(const std::vector<std::string>& args, TallyOptions& options, std::string& reason) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            options.Files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            options.Help = true;
        } else if (arg == "--pending") {
            options.Pending = true;
        } else if (arg == "--escape-formulas") {
            options.Guard = FormulaGuard::Apostrophe;
        } else if (arg == "--encoding" || arg == "-o") {
            if (i + 1 == args.size()) {
                reason = arg + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "-o") {
                options.Output = value;
            } else if (value == "cp932") {
                options.Encoding = CsvEncoding::Cp932;
            } else if (value == "utf-8") {
                options.Encoding = CsvEncoding::Utf8;
            } else {
                reason = "unknown encoding '" + value + "'";
                return false;
            }
        } else {
            reason = "unknown option '" + arg + "'";
            return false;
        }
    }
    if (options.Files.empty() && !options.Help) {
        reason = "no roster given";
        return false;
    }
    if (options.Help || options.Output.empty()) return true;
    // Writing the CSV there would destroy a workbook the tally reads.
    for (const std::string& file : options.Files) {
        if (IsSameFile(options.Output, file)) {
            reason =
                options.Output + ": the output is the same file as " + file + "; nothing was read or written";
            return false;
        }
    }
    return true;
}

// Reports a refused file or one that did not open; true when the command went on.
bool Succeeded(const IntakeResult& result, const std::string& file, std::ostream& err) {
    switch (result.Status) {
        case IntakeStatus::Read:
            return true;
        case IntakeStatus::Refused:
            err << "quillmere-cli tally: " << file << ": not an Excel workbook name (.xlsx or .xls)\n";
            return false;
        case IntakeStatus::DidNotOpen:
            err << "quillmere-cli tally: " << file << ": " << result.ErrorMessage << '\n';
            return false;
        case IntakeStatus::Declined:
            err << "quillmere-cli tally: " << file << ": not merged\n";
            return false;
    }
    return false;
}

}  // namespace

int RunTallyWithLocale(const std::vector<std::string>& args, const workbook::TextLocale& locale,
                       std::ostream& out, std::ostream& err) {
    TallyOptions options;
    std::string reason;
    if (!ParseArgs(args, options, reason)) {
        err << "quillmere-cli tally: " << reason << "\nusage: " << kTallyUsage << "\n";
        return kUsageError;
    }
    if (options.Help) {
        out << "usage: " << kTallyUsage << "\n";
        return 0;
    }

    TallySession session;
    session.Reset();
    ConsoleFrontEnd frontEnd(err);
    const std::string* current = &options.Files[0];
    try {
        if (!Succeeded(LoadRoster(session, options.Files[0], frontEnd, locale), options.Files[0], err))
            return 1;
        for (size_t i = 1; i < options.Files.size(); ++i) {
            current = &options.Files[i];
            if (!Succeeded(MergeResponses(session, *current, frontEnd, locale), *current, err)) return 1;
        }
        const TallyTable& table = options.Pending ? session.Pending : session.Members;
        if (options.Output.empty()) {
            out << EncodeCsv(BuildCsvText(table, options.Guard), options.Encoding);
            out.flush();
        } else {
            current = &options.Output;
            SaveCsvFile(table, options.Output, options.Encoding, options.Guard);
        }
    } catch (const std::exception& e) {
        // The error box of the window: the command ends, nothing is written.
        err << "quillmere-cli tally: " << *current << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

int RunTally(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunTallyWithLocale(args, TextLocaleFromEnvironment(), out, err);
}

}  // namespace quillmere
