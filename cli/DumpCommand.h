#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CellRange.h"

namespace quillmere {

namespace workbook {
class CPfExcel;
}

inline constexpr std::string_view kDumpUsage = "quillmere-cli dump [--sheet NAME] [--cells A1:F9] FILE";

struct DumpOptions {
    std::string File;                     // native file-system bytes
    std::optional<std::u16string> Sheet;  // from the argument's UTF-8
    std::optional<CellRange> Cells;
    bool Help = false;  // --help: print the usage and stop
};

// Parses the arguments after "dump": --sheet NAME, --cells RANGE (also as
// --sheet=NAME, --cells=RANGE), "--" before a FILE that starts with "-",
// and exactly one FILE. False with the reason in error on a usage error.
bool ParseDumpArguments(const std::vector<std::string>& args, DumpOptions& options, std::string& error);

// Opens options.File with reader, selects options.Sheet when given, and
// writes what the reader answers as one JSON object:
// {"open", "select" (null without a sheet), "colCount", "rowCount", "rows":
// [{"ok", "texts"}] (ReadRow of every used-range row, each into a new list),
// "cells": [[...]] (ReadCell over options.Cells, row by row; absent without
// it), "error" (ErrorMessage)}. Answers whether the workbook opened.
// "rows" is null when the used range, and "cells" when the range of
// options.Cells, has more fields than an output may have (kMaxOutputFields):
// a sheet whose used range reaches a far-away cell would make gigabytes of
// empty texts. The range of --cells can then show any part of the sheet.
bool WriteDump(workbook::CPfExcel& reader, const DumpOptions& options, std::ostream& out);

// The dump subcommand: reads with the environment's text locale. Exit
// status 0 when the workbook opened, 1 when not, 2 on a usage error.
int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillmere
