// libFuzzer target for the CSV reader: decoding, the field splitter and the
// sheet it makes, from bytes in memory. The first byte picks the separator
// and whether the sheet limits are the real ones or small enough to be
// reached; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "workbook/csv/CsvSource.h"

namespace {

using namespace quillmere::workbook;

// True when text has no surrogate without its partner.
bool IsValidUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF) return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        }
    }
    return true;
}

}  // namespace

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

    if (sheet.FirstRow != 1 || sheet.FirstCol != 1 || sheet.RowCount < 1 || sheet.ColCount < 1 ||
        static_cast<std::size_t>(sheet.RowCount) > limits.MaxRows ||
        static_cast<std::size_t>(sheet.ColCount) > limits.MaxCols || sheet.Cells.size() > limits.MaxCells ||
        sheet.RowStart.size() != static_cast<std::size_t>(sheet.RowCount) + 1 ||
        sheet.RowStart.front() != 0 || sheet.RowStart.back() != sheet.Cells.size())
        std::abort();
    for (int r = 0; r < sheet.RowCount; ++r) {
        if (sheet.RowStart[r] > sheet.RowStart[r + 1]) std::abort();
        for (std::uint32_t k = sheet.RowStart[r]; k < sheet.RowStart[r + 1]; ++k) {
            const StoredCell& cell = sheet.Cells[k];
            if (cell.Type != StoredType::SharedString || cell.Col < 1 ||
                static_cast<int>(cell.Col) > sheet.ColCount)
                std::abort();
            if (sheet.Find(r + 1, static_cast<int>(cell.Col)) != &cell) std::abort();
            const std::u16string_view text = sheet.StringOf(cell);
            if (text.empty() || !IsValidUtf16(text)) std::abort();  // empty fields are no cells
        }
    }
    return 0;
}
