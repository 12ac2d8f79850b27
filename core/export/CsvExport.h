#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/export/FormulaGuard.h"
#include "core/messages/Language.h"
#include "core/table/TallyTable.h"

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

// Takes the bytes of a CSV file a block at a time; false stops the writing.
using CsvSink = std::function<bool(std::string_view bytes)>;

// The bytes EncodeCsv(BuildCsvText(table, guard), encoding) makes, handed to
// sink in blocks of some tens of kilobytes as they are made: neither the
// text nor the bytes are ever whole in memory. False as soon as sink answers
// false. When replaced is given, it receives how many characters the code
// page lacks and were written as "?" (0 in UTF-8), so that nobody loses
// them unawares. Throws std::runtime_error, before anything reaches sink,
// when the system has no converter for the code page or when the table has
// more fields than an output may have (the message of OversizedOutputMessage).
bool WriteCsv(const TallyTable& table, CsvEncoding encoding, FormulaGuard guard, const CsvSink& sink,
              std::size_t* replaced = nullptr);

// Writes the table as a CSV file at path, streamed through
// platform::AtomicFileWriter as WriteCsv makes it: a file there is replaced
// whole or not at all (on failure it keeps its content), a FIFO or
// character device is written in place, a folder, socket or block device is
// refused. Throws NotSaved (the full path and why, in language) when the
// file cannot be written, or as WriteCsv does; a table too large to write
// out is refused before the target is touched. Answers how many characters
// were written as "?" (WriteCsv's count).
std::size_t SaveCsvFile(const TallyTable& table, const std::filesystem::path& path, Language language,
                        CsvEncoding encoding = CsvEncoding::SystemCodePage,
                        FormulaGuard guard = FormulaGuard::Off);

}  // namespace quillmere
