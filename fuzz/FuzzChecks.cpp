/*
 * Checks that abort the process on a broken rule, which libFuzzer reports as a crash and keeps the
 * input for. CheckWorkbook goes through an opened workbook sheet by sheet and hands each one that
 * loads to CheckSheet, which puts every cell's text through IsValidUtf16. No state is kept between
 * calls.
 */
#include "FuzzChecks.h"

#include <unistd.h>

#include <cstdlib>

namespace quillmere::fuzz {

std::string NewInputFile(const char* prefix) {
    // mkstemp overwrites the six X in place, so the name must be a writable string.
    std::string name = std::string("/tmp/") + prefix + "_XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) std::abort();
    close(fd);
    return name;
}

bool IsValidUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF) return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            // The end test comes first, so text[i + 1] is never read past the end: D83D DE00
            // passes, D83D as the last unit fails.
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        }
    }
    return true;
}

void CheckSheet(const workbook::SheetData& sheet, const SheetBounds& bounds) {
    using workbook::StoredCell;
    // The tests below 1 come first, so no negative number reaches the casts. First row 3 with 2
    // rows ends at 3 - 1 + 2 = 4.
    if (sheet.FirstRow < 1 || sheet.FirstCol < 1 || sheet.RowCount < 1 || sheet.ColCount < 1 ||
        static_cast<std::size_t>(sheet.FirstRow) - 1 + static_cast<std::size_t>(sheet.RowCount) >
            bounds.Rows ||
        static_cast<std::size_t>(sheet.FirstCol) - 1 + static_cast<std::size_t>(sheet.ColCount) > bounds.Cols)
        std::abort();
    if (sheet.RowStart.size() != static_cast<std::size_t>(sheet.RowCount) + 1 ||
        sheet.RowStart.front() != 0 || sheet.RowStart.back() != sheet.Cells.size())
        std::abort();
    for (int r = 0; r < sheet.RowCount; ++r) {
        if (sheet.RowStart[r] > sheet.RowStart[r + 1]) std::abort();
        for (std::uint32_t k = sheet.RowStart[r]; k < sheet.RowStart[r + 1]; ++k) {
            const StoredCell& cell = sheet.Cells[k];
            if (static_cast<int>(cell.Col) < sheet.FirstCol ||
                static_cast<int>(cell.Col) >= sheet.FirstCol + sheet.ColCount)
                std::abort();
            // Comparing addresses also catches two cells in one column of a row, as Find can
            // return only one of them.
            if (sheet.Find(sheet.FirstRow + r, static_cast<int>(cell.Col)) != &cell) std::abort();
            if (!IsValidUtf16(sheet.StringOf(cell))) std::abort();
        }
    }
}

void CheckWorkbook(workbook::WorkbookSource* opened, const std::string& error, const SheetBounds& bounds) {
    if (!opened) {
        if (error.empty()) std::abort();  // a failure must say why
        return;
    }
    const int count = static_cast<int>(opened->Sheets().size());
    if (count == 0 || opened->ActiveSheet() < 0 || opened->ActiveSheet() >= count) std::abort();
    for (int i = 0; i < count; ++i) {
        if (!IsValidUtf16(opened->Sheets()[i].Name)) std::abort();
        workbook::SheetData sheet;
        // Fresh for each sheet, so an earlier message cannot stand in for a missing one.
        std::string loadError;
        if (!opened->LoadSheet(i, sheet, loadError)) {
            if (loadError.empty()) std::abort();
            continue;
        }
        CheckSheet(sheet, bounds);
    }
}

}  // namespace quillmere::fuzz
