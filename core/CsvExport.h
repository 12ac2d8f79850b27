#pragma once

#include <filesystem>
#include <string>

#include "FormulaGuard.h"
#include "TallyTable.h"

namespace quillmere {

// The 8-bit encoding a CSV file is written in.
enum class CsvEncoding {
    SystemCodePage,  // the system's legacy code page: CP932 (Shift-JIS) here
    Cp932,
    Utf8,  // with the byte-order mark first
};

// The whole CSV text of the table: one line per row from row 0, fields of
// columns 0 .. ColCount - 1, quoted where needed, CR LF after every line.
// With FormulaGuard::Apostrophe a cell that needs it is written with "'"
// before its text.
Text BuildCsvText(const TallyTable& table, FormulaGuard guard = FormulaGuard::Off);

// The bytes of the CSV file: BuildCsvText encoded. CP932 comes from the
// platform layer, the same bytes on every system: each character the code
// page lacks, or a lone surrogate, becomes one "?" (a character outside the
// BMP counts as one). Throws std::runtime_error when the system has no CP932
// converter.
std::string EncodeCsv(const Text& text, CsvEncoding encoding);

// Writes the table as a CSV file at path through WriteFileAtomically: a
// file there is replaced whole or not at all (on failure it keeps its
// content), a FIFO or character device is written in place, a folder, socket
// or block device is refused. Throws std::runtime_error whose message names
// the full path and the reason.
void SaveCsvFile(const TallyTable& table, const std::filesystem::path& path,
                 CsvEncoding encoding = CsvEncoding::SystemCodePage, FormulaGuard guard = FormulaGuard::Off);

}  // namespace quillmere
