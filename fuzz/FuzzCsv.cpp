// libFuzzer target for the CSV reader: decoding, the field splitter and the
// sheet it makes, from bytes in memory. The first byte picks the separator
// and whether the sheet limits are the real ones or small enough to be
// reached; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "workbook/csv/CsvSource.h"

using namespace quillmere::workbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const char16_t separator = (mode & 1) ? u'\t' : u',';
    CsvLimits limits;
    if (mode & 2) {
        limits.MaxBytes = 4096;
        limits.MaxRows = 8;
        limits.MaxCols = 5;
        limits.MaxCells = 20;
        limits.MaxMemory = 16 << 10;
    }

    std::string error;
    const auto source = OpenCsvSourceFromMemory(bytes, "fuzz.csv", separator, error, limits);
    if (!source) {
        if (error.empty()) std::abort();  // a failure must say why
        return 0;
    }
    if (source->Sheets().size() != 1 || source->ActiveSheet() != 0 || !source->Sheets()[0].IsWorksheet)
        std::abort();
    SheetData sheet;
    if (!source->LoadSheet(0, sheet, error)) std::abort();  // the file was read whole when it opened
    quillmere::fuzz::CheckSheet(sheet, {limits.MaxRows, limits.MaxCols});

    // What a CSV sheet is besides: from A1, within the cell limit, every
    // cell a text that is not empty (empty fields are no cells).
    if (sheet.FirstRow != 1 || sheet.FirstCol != 1 || sheet.Cells.size() > limits.MaxCells) std::abort();
    for (const StoredCell& cell : sheet.Cells)
        if (cell.Type != StoredType::SharedString || sheet.StringOf(cell).empty()) std::abort();
    return 0;
}
