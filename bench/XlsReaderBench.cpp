// The .xls reader from file to cells: OpenWorkbookSource, LoadSheet of the
// active sheet and a walk over every row's cells (ReadXls); and the same file
// through CPfExcel, Open and ReadRow of every row into texts (ReadXlsRows).
// Inputs come from bench/make-xls-inputs.sh; without them the benchmarks skip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ReadWholeSheet.h"
#include "workbook/CPfExcel.h"
#include "workbook/sheet/WorkbookSource.h"

namespace {

using namespace quillmere::workbook;

// The input of rows; empty (and the benchmark skipped) when it is missing.
std::string Input(benchmark::State& state) {
    const std::string path =
        std::string(QUILLMERE_XLS_BENCH_DIR) + "/rows_" + std::to_string(state.range(0)) + ".xls";
    if (std::filesystem::exists(path)) return path;
    state.SkipWithError(("missing " + path + "; run bench/make-xls-inputs.sh").c_str());
    return {};
}

void ReadXls(benchmark::State& state) {
    const std::string path = Input(state);
    if (path.empty()) return;
    std::size_t cells = 0;
    for (auto _ : state) {
        cells = quillmere::bench::ReadWholeSheet(state, path);
        if (cells == 0) return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cells));
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(ReadXls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ReadXlsRows(benchmark::State& state) {
    const std::string path = Input(state);
    if (path.empty()) return;
    std::int64_t cells = 0;
    for (auto _ : state) {
        CPfExcel reader;
        if (!reader.Open(path)) {
            state.SkipWithError(reader.ErrorMessage.c_str());
            return;
        }
        std::vector<std::u16string> list;
        for (int i = 0; i < reader.GetRowCount(); ++i) {
            list.clear();
            reader.ReadRow(i, list);
            benchmark::DoNotOptimize(list.data());
        }
        cells = static_cast<std::int64_t>(reader.GetRowCount()) * reader.GetColCount();
    }
    state.SetItemsProcessed(state.iterations() * cells);
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(ReadXlsRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
