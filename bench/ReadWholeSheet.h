#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "workbook/OpenWorkbookSource.h"

namespace quillmere::bench {

// One timed pass of a reader from file to cells: OpenWorkbookSource, LoadSheet
// of the active sheet, and a walk over every cell of every row. Answers the
// number of cells, or 0 after marking the benchmark as skipped on failure.
inline std::size_t ReadWholeSheet(benchmark::State& state, const std::string& path) {
    using namespace quillmere::workbook;
    std::string error;
    auto source = OpenWorkbookSource(path, error);
    SheetData sheet;
    if (!source || !source->LoadSheet(source->ActiveSheet(), sheet, error)) {
        state.SkipWithError(error.c_str());
        return 0;
    }
    double sum = 0;
    std::size_t units = 0;
    for (int row = 0; row < sheet.RowCount; ++row) {
        for (std::uint32_t k = sheet.RowStart[row]; k < sheet.RowStart[row + 1]; ++k) {
            const StoredCell& cell = sheet.Cells[k];
            if (cell.Type == StoredType::Number)
                sum += cell.Number();
            else
                units += sheet.StringOf(cell).size();
        }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(units);
    return sheet.Cells.size();
}

}  // namespace quillmere::bench
