// libFuzzer target for the .xlsx reader: the input is written to a file and
// read as a workbook, every worksheet loaded and every cell's text looked at.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "workbook/OpenWorkbookSource.h"

namespace {

// One file per fuzzing process, rewritten for every input.
const std::string& InputPath() {
    static const std::string path = [] {
        char name[] = "/tmp/quillmere_fuzz_xlsx_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmere::workbook;
    const std::string& path = InputPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    std::string error;
    auto source = OpenWorkbookSource(path, error);
    if (!source) {
        if (error.empty()) std::abort();  // a failure must say why
        return 0;
    }
    const int count = static_cast<int>(source->Sheets().size());
    if (count == 0 || source->ActiveSheet() < 0 || source->ActiveSheet() >= count) std::abort();
    std::size_t textUnits = 0;
    for (int i = 0; i < count; ++i) {
        SheetData sheet;
        if (!source->LoadSheet(i, sheet, error)) {
            if (error.empty()) std::abort();
            continue;
        }
        // Walk the used range as the callers do, through Find and StringOf.
        if (sheet.RowCount < 1 || sheet.ColCount < 1 ||
            sheet.RowStart.size() != std::size_t(sheet.RowCount) + 1)
            std::abort();
        for (int r = 0; r < sheet.RowCount; ++r) {
            for (std::uint32_t k = sheet.RowStart[r]; k < sheet.RowStart[r + 1]; ++k) {
                const StoredCell& cell = sheet.Cells[k];
                if (static_cast<int>(cell.Col) < sheet.FirstCol ||
                    static_cast<int>(cell.Col) >= sheet.FirstCol + sheet.ColCount)
                    std::abort();
                if (sheet.Find(sheet.FirstRow + r, static_cast<int>(cell.Col)) != &cell) std::abort();
                textUnits += sheet.StringOf(cell).size();
            }
        }
    }
    return textUnits == SIZE_MAX ? 1 : 0;
}
