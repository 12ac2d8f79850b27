// Reading a survey-export-like .xlsx end to end: open the workbook, load the
// active sheet, walk every row. The inputs are generated into the build
// folder on first use.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "FormsWorkbook.h"
#include "ReadWholeSheet.h"
#include "workbook/sheet/WorkbookSource.h"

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
        cells = quillmere::bench::ReadWholeSheet(state, path);
        if (cells == 0) return;
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ReadXlsx)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
