/*
 * Writes what the workbook reader answers for one file as a single JSON object: the open and
 * select results, the sheet's size, its rows, optionally a range of cells, and the reader's error
 * text. RunDump parses the arguments, lets WriteDump stream the JSON, then reports on err any part
 * refused for its size. The JSON is completed even when opening fails or a part is refused.
 */
#include "DumpCommand.h"

#include <ostream>

#include "CliCommand.h"
#include "CommandOptions.h"
#include "JsonText.h"
#include "PosixTextLocale.h"
#include "core/export/OutputSizeLimit.h"
#include "platform/PathText.h"
#include "unicode/Utf8.h"
#include "workbook/CPfExcel.h"

namespace quillmere {

namespace {

// Rows are written as they are read; the buffer goes out when it grows.
constexpr std::size_t kFlushSize = 1 << 16;

// Called after each whole row, so the buffer can pass 65536 bytes by up to one row. What stays
// below the limit is left for WriteDump's final write.
void FlushIfFull(std::string& buffer, std::ostream& out) {
    if (buffer.size() < kFlushSize) return;
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
}

void AppendTexts(const std::vector<std::u16string>& texts, std::string& json) {
    json.push_back('[');
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) json.push_back(',');
        AppendJsonString(texts[i], json);
    }
    json.push_back(']');
}

// The size message when a range of cells is too large to write out.
std::optional<Text> OversizedRangeMessage(const CellRange& r) {
    // Both corners belong to the range, hence the + 1: A1:F9 is 9 rows by 6 columns.
    return OversizedOutputMessage(static_cast<long long>(r.LastRow) - r.FirstRow + 1,
                                  static_cast<long long>(r.LastCol) - r.FirstCol + 1,
                                  MessageLanguageFromEnvironment());
}

bool CellsRefused(const CellRange& r) { return OversizedRangeMessage(r).has_value(); }

const OptionDefinition kDumpOptions[] = {
    {"--sheet", "", "NAME", "select the sheet of that name (any case) instead of the active one"},
    {"--cells", "", "RANGE", "also read the cells of RANGE (such as A1:F9) one by one, as the merge does"},
};

const CommandDefinition kDumpDefinition{"dump", kDumpUsage, kDumpOptions};

// Expects parsed to come from kDumpDefinition: any name other than --sheet is taken as --cells, so
// a new option in the table needs its own branch here.
bool InterpretDumpArguments(const ParsedArguments& parsed, DumpOptions& options, std::string& error) {
    for (const GivenOption& option : parsed.Options) {
        if (option.Name == "--sheet") {
            if (options.Sheet) {
                error = "--sheet given twice";
                return false;
            }
            options.Sheet = Utf16FromUtf8(option.Value);
        } else {
            if (options.Cells) {
                error = "--cells given twice";
                return false;
            }
            options.Cells = ParseCellRange(option.Value);
            if (!options.Cells) {
                error = "\"" + option.Value + "\" is not a range of cells such as A1:F9";
                return false;
            }
        }
    }
    if (parsed.Operands.size() != 1) {
        error = parsed.Operands.empty() ? "no FILE given" : "more than one FILE given";
        return false;
    }
    options.File = parsed.Operands.front();
    return true;
}

}  // namespace

// With Help set this answers true without interpreting the rest, so File may be empty; check Help
// before using the other options.
bool ParseDumpArguments(const std::vector<std::string>& args, DumpOptions& options, std::string& error) {
    options = {};
    ParsedArguments parsed;
    const bool parsedOk = ParseArguments(kDumpDefinition, args, parsed, error);
    options.Help = parsed.Help;
    return options.Help || (parsedOk && InterpretDumpArguments(parsed, options, error));
}

bool WriteDump(workbook::CPfExcel& reader, const DumpOptions& options, std::ostream& out) {
    const bool open = reader.Open(platform::PathFromText(options.File));
    std::optional<bool> select;
    // Selecting comes before the counts and rows are read, so that they describe the chosen sheet.
    if (options.Sheet) select = reader.SelectSheet(*options.Sheet);

    std::string json = "{\"open\":";
    json += open ? "true" : "false";
    json += ",\"select\":";
    // Three states: null when no sheet was asked for, otherwise whether the selection succeeded. A
    // failed selection does not end the dump.
    json += !select ? "null" : *select ? "true" : "false";
    json += ",\"colCount\":" + std::to_string(reader.GetColCount());
    json += ",\"rowCount\":" + std::to_string(reader.GetRowCount());

    // A used range too large to write out (one far-away cell makes one of
    // 17 billion cells) gives null instead of its rows; RunDump says why.
    const bool rowsRefused = open && ExceedsOutputFields(reader.GetRowCount(), reader.GetColCount());
    json += rowsRefused ? ",\"rows\":null" : ",\"rows\":[";
    std::vector<std::u16string> texts;
    for (int i = 0; open && !rowsRefused && i < reader.GetRowCount(); ++i) {
        texts.clear();
        const bool ok = reader.ReadRow(i, texts);
        // The separator goes before each row, so no comma follows the last one. Two rows come out
        // as "[", row, ",", row, "]" with a line break before each row and before the closing
        // bracket; no rows give "[]".
        json += i ? ",\n" : "\n";
        json += ok ? "{\"ok\":true,\"texts\":" : "{\"ok\":false,\"texts\":";
        AppendTexts(texts, json);
        json.push_back('}');
        FlushIfFull(json, out);
    }
    if (!rowsRefused) json += open && reader.GetRowCount() > 0 ? "\n]" : "]";

    if (options.Cells && CellsRefused(*options.Cells)) {
        json += ",\"cells\":null";
    } else if (options.Cells) {
        const CellRange& r = *options.Cells;
        json += ",\"cells\":[";
        for (int row = r.FirstRow; row <= r.LastRow; ++row) {
            texts.clear();
            // ReadCell is given rows and columns from 1, as CellRange counts them, whereas ReadRow
            // above counts from 0.
            for (int col = r.FirstCol; col <= r.LastCol; ++col) texts.push_back(reader.ReadCell(row, col));
            json += row > r.FirstRow ? ",\n" : "\n";
            AppendTexts(texts, json);
            FlushIfFull(json, out);
        }
        json += "\n]";
    }

    // Read after all other calls to the reader, so a message left by any of them can still be
    // written.
    json += ",\"error\":";
    AppendJsonString(reader.ErrorMessage, json);
    json += "}\n";
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    return open;
}

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandOutput output(kDumpDefinition, out, err);
    DumpOptions options;
    // Start calls this only when the arguments parsed and no help was asked for.
    const auto ended = output.Start(args, [&options](const ParsedArguments& parsed, std::string& reason) {
        return InterpretDumpArguments(parsed, options, reason);
    });
    if (ended) return *ended;
    workbook::CPfExcel reader(TextLocaleFromEnvironment());
    const bool open = WriteDump(reader, options, out);
    std::optional<Text> refusal;
    // The reader still holds the sheet's size after the dump. An oversized sheet is reported ahead
    // of an oversized range, and only one message is written.
    if (open)
        refusal = OversizedOutputMessage(reader.GetRowCount(), reader.GetColCount(),
                                         MessageLanguageFromEnvironment());
    if (!refusal && options.Cells) refusal = OversizedRangeMessage(*options.Cells);
    if (refusal) {
        output.Error() << options.File << ": " << Utf8FromUtf16(*refusal) << "\n";
        return 1;
    }
    // A failed open adds no line to err here; it shows in the JSON and in the status.
    return open ? 0 : 1;
}

}  // namespace quillmere
