#include "TallyCommand.h"

#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "CliCommand.h"
#include "CommandOptions.h"
#include "CsvEncodingName.h"
#include "GroupedTable.h"
#include "PosixTextLocale.h"
#include "core/export/AtomicFile.h"
#include "core/export/CsvExport.h"
#include "core/export/IdLines.h"
#include "core/export/NotSaved.h"
#include "core/export/OutputSizeLimit.h"
#include "core/export/ReplacedCharacters.h"
#include "core/export/SaveFormat.h"
#include "core/export/XlsxExport.h"
#include "core/intake/InputKinds.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/messages/Messages.h"
#include "core/table/AnswerProgress.h"
#include "platform/PathText.h"
#include "platform/SameFile.h"
#include "platform/Terminal.h"
#include "unicode/Utf8.h"
#include "workbook/CPfExcel.h"

namespace quillmere {

namespace {

// Shows every message and question as a line and answers each question the
// way that keeps all the files' data: OK to clearing (there is nothing yet),
// Yes to adding. The key column of a table of any layout is the proposed one,
// or the one keyColumn names (letters or a heading); the choice goes to err.
class ConsoleFrontEnd : public TallyFrontEnd {
public:
    ConsoleFrontEnd(std::ostream& err, std::string keyColumn, Language language)
        : err_(err), keyColumn_(std::move(keyColumn)), language_(language) {}

    // True when keyColumn named no column of the last table: the command
    // was declined for it, which is a usage error.
    bool UnknownKeyColumn = false;

    Language MessageLanguage() const override { return language_; }
    void ShowMessage(const Text& text) override { err_ << Utf8FromUtf16(text) << '\n'; }

    // Only the notices come here: each question below has its own answer.
    QuestionAnswer Ask(const Text& text, QuestionButtons) override {
        err_ << Utf8FromUtf16(text) << '\n';
        return QuestionAnswer::Ok;
    }
    bool ConfirmClear() override {
        err_ << Utf8FromUtf16(MessageText(Message::ConfirmClear, language_)) << '\n';
        return true;
    }
    bool AskAddToMerged() override {
        err_ << Utf8FromUtf16(MessageText(Message::AddToMerged, language_))
             << (language_ == Language::Japanese ? " (はい)\n" : " (yes)\n");
        return true;
    }

    void ShowBusy() override {}
    void HideBusy() override {}
    void TablesChanged() override {}

    std::optional<int> ChooseKeyColumn(const KeyColumnChoice& choice) override {
        std::optional<int> chosen = choice.Proposed;
        if (!keyColumn_.empty()) {
            chosen = FindKeyColumn(choice, Utf16FromUtf8(keyColumn_));
            if (!chosen) {
                UnknownKeyColumn = true;
                return std::nullopt;
            }
        }
        err_ << Utf8FromUtf16(KeyColumnLabel(language_) +
                              DescribeKeyColumn(choice.Columns[*chosen], language_))
             << (keyColumn_.empty() ? "" : " (--key-column)") << '\n';
        return chosen;
    }

private:
    std::ostream& err_;
    std::string keyColumn_;
    Language language_;
};

struct TallyOptions {
    bool Pending = false;
    bool Unmatched = false;  // the unmatched list instead of a table
    bool Ids = false;        // column 1 of the table alone, UTF-8 lines
    bool AnyLayout = false;  // every RESPONSES through MergeAnyLayoutResponses
    std::string KeyColumn;   // --key-column: letters or a heading
    bool EncodingGiven = false;
    CsvEncoding Encoding = CsvEncoding::Cp932;
    FormulaGuard Guard = FormulaGuard::Off;
    std::string Output;                   // empty: standard output
    SaveFormat Format = SaveFormat::Csv;  // --format, else by the name of Output
    std::vector<std::string> Files;
    bool Quiet = false;  // no summary line

    // --by: the roster column to group by, letters or a heading; --group:
    // the group whose pending ids to write.
    std::string By;
    std::optional<std::string> Group;
};

// A workbook is written whole to a file, as texts: false (with a reason)
// for the options that ask for something else.
bool XlsxOptionsFit(const TallyOptions& options, std::string& reason) {
    if (options.Ids)
        reason = "--ids writes lines of text, not a workbook";
    else if (options.Output.empty())
        reason = "a workbook (xlsx) is written to a file: give -o FILE";
    else if (options.EncodingGiven)
        reason = "a workbook (xlsx) has no encoding: no --encoding with it";
    else if (options.Guard != FormulaGuard::Off)
        reason = "a workbook's (xlsx) cells are texts, which run no formula: no --escape-formulas with it";
    return reason.empty();
}

const OptionDefinition kTallyOptions[] = {
    {"--pending", "", "", "write the pending table (who has not answered) instead of all members"},
    {"--unmatched", "", "", "write the responses that matched nobody instead of a table"},
    {"--ids", "", "", "write only the table's ids, one per line, in UTF-8"},
    {"--any-layout", "", "",
     "take responses of any layout (other services, CSV), the key column found by matching"},
    {"--key-column", "", "COLUMN", "with --any-layout: the key column, by letters (B) or by heading"},
    {"--by", "", "COLUMN", "write the answer progress per group of this roster column"},
    {"--group", "", "VALUE", "with --by, --pending and --ids: the pending ids of this group alone"},
    {"--encoding", "", "NAME",
     "the CSV's encoding: cp932 (shift_jis, sjis) or utf-8 (utf8); "
     "default utf-8 to a terminal, cp932 elsewhere"},
    {"--escape-formulas", "", "", "put an apostrophe before a cell a spreadsheet would run as a formula"},
    {"-o", "--output", "FILE",
     "write to FILE instead of standard output (a name ending in .xlsx: a workbook)"},
    {"--format", "", "FORMAT", "csv or xlsx; by default by the name of FILE, else csv"},
    {"-q", "--quiet", "", "no summary line (answered, unmatched) on standard error"},
};

const CommandDefinition kTallyDefinition{"tally", kTallyUsage, kTallyOptions};

// Fills options from the parsed arguments; false (with a reason) for a
// usage error.
bool InterpretTallyArguments(const ParsedArguments& parsed, TallyOptions& options, std::string& reason) {
    std::optional<SaveFormat> format;
    for (const GivenOption& given : parsed.Options) {
        const std::string_view name = given.Name;
        const std::string& value = given.Value;
        if (name == "--pending") {
            options.Pending = true;
        } else if (name == "--escape-formulas") {
            options.Guard = FormulaGuard::Apostrophe;
        } else if (name == "--unmatched") {
            options.Unmatched = true;
        } else if (name == "--ids") {
            options.Ids = true;
        } else if (name == "--any-layout") {
            options.AnyLayout = true;
        } else if (name == "-q") {
            options.Quiet = true;
        } else if (name == "--group") {
            options.Group = value;
        } else if (name == "--by") {
            if (value.empty()) {
                reason = "--by needs a column";
                return false;
            }
            options.By = value;
        } else if (name == "-o") {
            options.Output = value;
        } else if (name == "--format") {
            if (value != "csv" && value != "xlsx") {
                reason = "unknown format '" + value + "' (accepted: csv, xlsx)";
                return false;
            }
            format = value == "xlsx" ? SaveFormat::Xlsx : SaveFormat::Csv;
        } else if (name == "--key-column") {
            if (value.empty()) {
                reason = "--key-column needs a column";
                return false;
            }
            options.KeyColumn = value;
        } else if (name == "--encoding") {
            const std::optional<CsvEncoding> encoding = CsvEncodingNamed(value);
            if (!encoding) {
                reason = "unknown encoding '" + value + "' (accepted: " + AcceptedCsvEncodingNames() + ")";
                return false;
            }
            options.Encoding = *encoding;
            options.EncodingGiven = true;
        }
    }
    options.Files = parsed.Operands;
    if (options.Files.empty()) {
        reason = "no roster given";
        return false;
    }
    if (!options.KeyColumn.empty() && !options.AnyLayout) {
        reason = "--key-column goes with --any-layout";
        return false;
    }
    if (options.Unmatched && (options.Ids || options.Pending)) {
        reason = "--unmatched writes its own list, not a table: no --ids or --pending with it";
        return false;
    }
    if (!options.By.empty() && options.Unmatched) {
        reason = "--by writes the groups' figures: no --unmatched with it";
        return false;
    }
    if (options.Group && options.By.empty()) {
        reason = "--group goes with --by";
        return false;
    }
    if (options.Group && !(options.Pending && options.Ids)) {
        reason = "--group writes the group's pending ids: give --pending --ids with it";
        return false;
    }
    if (!options.By.empty() && !options.Group && (options.Pending || options.Ids)) {
        reason = "--by writes the groups' figures: --pending and --ids go with it only with --group";
        return false;
    }
    if (options.Ids && options.EncodingGiven) {
        reason = "--ids writes UTF-8: no --encoding with it";
        return false;
    }
    if (!format) format = SaveFormatOfName(platform::PathFromText(options.Output));
    options.Format = format.value_or(SaveFormat::Csv);
    if (options.Format == SaveFormat::Xlsx && !XlsxOptionsFit(options, reason)) return false;
    if (options.Output.empty()) return true;
    // Writing there would destroy a workbook the tally reads.
    for (const std::string& file : options.Files) {
        if (platform::IsSameFile(platform::PathFromText(options.Output), platform::PathFromText(file))) {
            reason =
                options.Output + ": the output is the same file as " + file + "; nothing was read or written";
            return false;
        }
    }
    return true;
}

// Reports a refused file or one that did not open (why, in the language of
// the messages); true when the command went on. kind is how the file was
// taken in.
bool Succeeded(const IntakeResult& result, const std::string& file, const InputKind& kind, Language language,
               CommandOutput& output) {
    switch (result.Status) {
        case IntakeStatus::Read:
            return true;
        case IntakeStatus::Refused:
            output.Error() << file << ": the name does not end in " << TakenExtensionsText(kind, ", ", " or ")
                           << "\n";
            return false;
        case IntakeStatus::DidNotOpen:
            output.Error() << file << ": "
                           << Utf8FromUtf16(NotOpenedReason(result.Failure, result.FailureDetail, language))
                           << '\n';
            return false;
        case IntakeStatus::Declined:
            output.Error() << file << ": not merged\n";
            return false;
    }
    return false;
}

// Column 1 of the table's data rows, one id per line (JoinIds), UTF-8 with
// LF line ends, to out or to the file output. Throws NotSaved when the file
// cannot be written.
void WriteIds(const TallyTable& table, const std::string& output, Language language, CommandOutput& io) {
    const IdLines ids = JoinIds(table);
    if (ids.IdsWithLineBreaks > 0) {
        io.Error() << ids.IdsWithLineBreaks
                   << " id(s) hold a line break, written as a space to keep one id per line\n";
    }
    const std::string bytes = Utf8FromUtf16(ids.Lines);
    if (output.empty()) {
        io.Out() << bytes;
        io.Out().flush();
        return;
    }
    WriteFileAtomically(platform::PathFromText(output), bytes, language);
}

using ReadAhead = std::future<std::unique_ptr<workbook::CPfExcel>>;

// files[index] opened (read whole) on a second thread, when there is such a
// file and its name is one the merge accepts: a refused name is not to be
// opened at all. Otherwise no future.
ReadAhead ReadAheadIfAccepted(const std::vector<std::string>& files, std::size_t index, const InputKind& kind,
                              const workbook::TextLocale& locale) {
    if (index >= files.size() || !TakesFileName(kind, platform::PathFromText(files[index]))) return {};
    return std::async(std::launch::async, [path = files[index], locale] {
        auto reader = std::make_unique<workbook::CPfExcel>(locale);
        reader->Open(platform::PathFromText(path));
        return reader;
    });
}

}  // namespace

int RunTallyWithLocale(const std::vector<std::string>& args, const workbook::TextLocale& locale,
                       Language language, std::ostream& out, std::ostream& err, bool outIsTerminal) {
    CommandOutput output(kTallyDefinition, out, err);
    TallyOptions options;
    const auto ended = output.Start(args, [&options](const ParsedArguments& parsed, std::string& reason) {
        return InterpretTallyArguments(parsed, options, reason);
    });
    if (ended) return *ended;
    // A terminal shows UTF-8 and no Shift-JIS; a file or a pipe gets what Excel reads.
    if (outIsTerminal && options.Output.empty() && !options.EncodingGiven)
        options.Encoding = CsvEncoding::Utf8;

    TallySession session;
    session.Reset(language);
    ConsoleFrontEnd frontEnd(err, options.KeyColumn, language);
    const std::string* current = &options.Files[0];
    const InputKind& kind =
        InputKindOf(options.AnyLayout ? WorkbookRole::AnyLayoutResponses : WorkbookRole::Responses);
    try {
        // The responses do not depend on the roster until they are merged:
        // each workbook is read on a second thread while the one before it
        // is loaded or merged.
        ReadAhead ahead = ReadAheadIfAccepted(options.Files, 1, kind, locale);
        if (!Succeeded(LoadRoster(session, platform::PathFromText(options.Files[0]), frontEnd, locale),
                       options.Files[0], InputKindOf(WorkbookRole::Roster), language, output))
            return 1;
        if (session.DuplicateIds > 0)
            err << Utf8FromUtf16(DuplicateIdsWarning(session.DuplicateIds, language)) << '\n';
        const ResponsesReading reading{
            options.AnyLayout ? ResponsesLayoutKind::AnyLayout : ResponsesLayoutKind::FormsExport,
            std::nullopt};
        for (size_t i = 1; i < options.Files.size(); ++i) {
            current = &options.Files[i];
            std::unique_ptr<workbook::CPfExcel> reader = ahead.valid() ? ahead.get() : nullptr;
            ahead = ReadAheadIfAccepted(options.Files, i + 1, kind, locale);
            // The unmatched list names the file as the user gave it.
            const std::filesystem::path path = platform::PathFromText(*current);
            const Text shownName = Utf16FromUtf8(*current);
            IntakeFile file =
                reader ? IntakeFile(path, std::move(reader), shownName) : IntakeFile(path, locale, shownName);
            const IntakeResult result = MergeResponses(session, file, frontEnd, reading);
            if (frontEnd.UnknownKeyColumn)
                return output.UsageError(*current + ": no column '" + options.KeyColumn +
                                         "' (column letters or a heading)");
            if (!Succeeded(result, *current, kind, language, output)) return 1;
            // A key column the user named is taken even when it matches nobody:
            // say that it was the column, not the responses.
            if (result.Matched == 0)
                err << Utf8FromUtf16(options.KeyColumn.empty()
                                         ? NoMatchText(result.Unmatched, language)
                                         : NamedKeyColumnNoMatchText(result.Unmatched, language))
                    << '\n';
        }
        const TallyTable& chosen = options.Pending ? session.Pending : session.Members;
        const TallyTable unmatched =
            options.Unmatched ? UnmatchedTable(session.Unmatched, language) : TallyTable();
        std::optional<TallyTable> grouped;
        if (!options.By.empty()) {
            std::string unknown;
            grouped = GroupedTable(session, options.By, options.Group, language, unknown);
            if (!grouped) return output.UsageError(unknown);
        }
        const TallyTable& table = grouped ? *grouped : options.Unmatched ? unmatched : chosen;
        std::size_t replaced = 0;
        if (options.Ids) {
            WriteIds(table, options.Output, language, output);
        } else if (RefuseOversizedCsv(table, frontEnd)) {
            return 1;
        } else if (options.Format == SaveFormat::Xlsx) {
            current = &options.Output;
            const TableSheet sheetKind = options.Unmatched ? TableSheet::Unmatched
                                         : options.Pending ? TableSheet::Pending
                                                           : TableSheet::Members;
            SaveXlsxFile(table, sheetKind, platform::PathFromText(options.Output), language);
        } else if (options.Output.empty()) {
            WriteCsv(
                table, options.Encoding, options.Guard,
                [&out](std::string_view bytes) {
                    return static_cast<bool>(
                        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
                },
                &replaced);
            out.flush();
        } else {
            current = &options.Output;
            replaced = SaveCsvFile(table, platform::PathFromText(options.Output), language, options.Encoding,
                                   options.Guard);
        }
        if (replaced > 0)
            output.Error()
                << Utf8FromUtf16(ReplacedCharactersNote(replaced, language))
                << (language == Language::Japanese
                        ? "元の文字を残すには --encoding utf-8 か -o FILE.xlsx を使ってください。\n"
                        : "To keep them, use --encoding utf-8 or -o FILE.xlsx.\n");
    } catch (const NotSaved& e) {
        output.Error() << e.what() << '\n';  // it names the file
        return 1;
    } catch (const std::exception& e) {
        // The error box of the window: the command ends, nothing is written.
        output.Error() << *current << ": " << e.what() << '\n';
        return 1;
    }
    if (!options.Quiet) {
        const std::optional<int> unmatched =
            options.Files.size() > 1 ? std::optional<int>(static_cast<int>(session.Unmatched.size()))
                                     : std::nullopt;
        err << Utf8FromUtf16(TallySummaryText(CountAnswered(session.Members), unmatched, language)) << '\n';
    }
    return 0;
}

int RunTally(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunTallyWithLocale(args, TextLocaleFromEnvironment(), MessageLanguageFromEnvironment(), out, err,
                              platform::StandardOutputIsTerminal());
}

}  // namespace quillmere
