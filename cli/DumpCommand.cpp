#include "DumpCommand.h"

#include <ostream>

#include "CliCommand.h"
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

// "--name=value" or "--name value": the value, stepping i past it.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) return std::nullopt;
        return args[++i];
    }
    return arg.substr(name.size() + 1);
}

bool IsOption(const std::string& arg, std::string_view name) {
    return arg == name ||
           (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
}

// The size message when a range of cells is too large to write out.
std::optional<Text> OversizedRangeMessage(const CellRange& r) {
    return OversizedOutputMessage(static_cast<long long>(r.LastRow) - r.FirstRow + 1,
                                  static_cast<long long>(r.LastCol) - r.FirstCol + 1,
                                  MessageLanguageFromEnvironment());
}

bool CellsRefused(const CellRange& r) { return OversizedRangeMessage(r).has_value(); }

}  // namespace

bool ParseDumpArguments(const std::vector<std::string>& args, DumpOptions& options, std::string& error) {
    options = {};
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Help = true;
            return true;
        } else if (IsOption(arg, "--sheet")) {
            const auto value = OptionValue(args, i, "--sheet");
            if (!value) {
                error = "--sheet needs a sheet name";
                return false;
            }
            if (options.Sheet) {
                error = "--sheet given twice";
                return false;
            }
            options.Sheet = Utf16FromUtf8(*value);
        } else if (IsOption(arg, "--cells")) {
            const auto value = OptionValue(args, i, "--cells");
            if (!value) {
                error = "--cells needs a range such as A1:F9";
                return false;
            }
            if (options.Cells) {
                error = "--cells given twice";
                return false;
            }
            options.Cells = ParseCellRange(*value);
            if (!options.Cells) {
                error = "\"" + *value + "\" is not a range of cells such as A1:F9";
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (files.size() != 1) {
        error = files.empty() ? "no FILE given" : "more than one FILE given";
        return false;
    }
    options.File = files.front();
    return true;
}

bool WriteDump(workbook::CPfExcel& reader, const DumpOptions& options, std::ostream& out) {
    const bool open = reader.Open(platform::PathFromText(options.File));
    std::optional<bool> select;
    if (options.Sheet) select = reader.SelectSheet(*options.Sheet);

    std::string json = "{\"open\":";
    json += open ? "true" : "false";
    json += ",\"select\":";
    json += !select ? "null" : *select ? "true" : "false";
    json += ",\"colCount\":" + std::to_string(reader.GetColCount());
    json += ",\"rowCount\":" + std::to_string(reader.GetRowCount());

    // A used range too large to write out (one far-away cell makes one of
    // 17 billion cells) gives null instead of its rows; RunDump says why.
    const bool rowsRefused = open && OversizedOutputMessage(reader.GetRowCount(), reader.GetColCount(),
                                                            MessageLanguageFromEnvironment());
    json += rowsRefused ? ",\"rows\":null" : ",\"rows\":[";
    std::vector<std::u16string> texts;
    for (int i = 0; open && !rowsRefused && i < reader.GetRowCount(); ++i) {
        texts.clear();
        const bool ok = reader.ReadRow(i, texts);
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
            for (int col = r.FirstCol; col <= r.LastCol; ++col) texts.push_back(reader.ReadCell(row, col));
            json += row > r.FirstRow ? ",\n" : "\n";
            AppendTexts(texts, json);
            FlushIfFull(json, out);
        }
        json += "\n]";
    }

    json += ",\"error\":";
    AppendJsonString(reader.ErrorMessage, json);
    json += "}\n";
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    return open;
}

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(args, options, error)) {
        err << "quillmere-cli dump: " << error << "\nusage: " << kDumpUsage << "\n";
        return kUsageError;
    }
    if (options.Help) {
        out << "usage: " << kDumpUsage << "\n";
        return 0;
    }
    workbook::CPfExcel reader(TextLocaleFromEnvironment());
    const bool open = WriteDump(reader, options, out);
    std::optional<Text> refusal;
    if (open)
        refusal = OversizedOutputMessage(reader.GetRowCount(), reader.GetColCount(),
                                         MessageLanguageFromEnvironment());
    if (!refusal && options.Cells) refusal = OversizedRangeMessage(*options.Cells);
    if (refusal) {
        err << "quillmere-cli dump: " << options.File << ": " << Utf8FromUtf16(*refusal) << "\n";
        return 1;
    }
    return open ? 0 : 1;
}

}  // namespace quillmere
