// libFuzzer target for the .xls reader: the compound file, the workbook
// globals and every sheet's records, from bytes in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "workbook/xls/XlsSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmere::workbook;
    std::string error;
    auto source = OpenXlsSourceFromMemory(std::vector<std::uint8_t>(data, data + size), "fuzz.xls", error);
    if (!source) return 0;
    for (int i = 0; i < static_cast<int>(source->Sheets().size()); ++i) {
        SheetData sheet;
        if (!source->LoadSheet(i, sheet, error)) continue;
        // Touch every cell as a reader would.
        std::size_t length = 0;
        for (int row = 0; row < sheet.RowCount; ++row)
            for (std::uint32_t k = sheet.RowStart[row]; k < sheet.RowStart[row + 1]; ++k)
                length += sheet.StringOf(sheet.Cells[k]).size();
        (void)length;
    }
    return 0;
}
