#pragma once

#include <string>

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
Text BuildCsvText(const TallyTable& table);

// The bytes of the CSV file: BuildCsvText encoded; each character the code
// page lacks becomes one "?".
std::string EncodeCsv(const Text& text, CsvEncoding encoding);

// Writes the table as a CSV file at path, replacing any file there. The file
// appears whole or not at all: on failure an existing file keeps its content.
// Throws std::runtime_error whose message names the full path and the
// system's reason.
void SaveCsvFile(const TallyTable& table, const std::string& path,
                 CsvEncoding encoding = CsvEncoding::SystemCodePage);

}  // namespace quillmere
