// Reading a survey-export-like .xlsx end to end: open the workbook, load the
// active sheet, walk every row. The inputs are generated into the build
// folder on first use.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "FormsWorkbook.h"
#include "workbook/WorkbookSource.h"

namespace {

using namespace quillmere::workbook;

std::string Input(int rows) {
    const std::string path = std::string(QUILLMERE_BENCH_DIR) + "/forms-" + std::to_string(rows) + ".xlsx";
    if (!std::filesystem::exists(path)) {
        std::string error;
        if (!quillmere::bench::WriteFormsWorkbook(path, rows, error)) return {};
    }
    return path;
}

void BM_ReadXlsx(benchmark::State& state) {
    const std::string path = Input(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("cannot write the input workbook");
        return;
    }
    std::size_t cells = 0;
    for (auto _ : state) {
        std::string error;
        auto source = OpenWorkbookSource(path, error);
        SheetData sheet;
        if (!source || !source->LoadSheet(source->ActiveSheet(), sheet, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        double sum = 0;
        std::size_t units = 0;
        for (int r = 0; r < sheet.RowCount; ++r) {
            for (std::uint32_t k = sheet.RowStart[r]; k < sheet.RowStart[r + 1]; ++k) {
                const StoredCell& cell = sheet.Cells[k];
                if (cell.Type == StoredType::Number)
                    sum += cell.Number;
                else
                    units += sheet.StringOf(cell).size();
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(units);
        cells = sheet.Cells.size();
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ReadXlsx)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
