// Sorting and CSV export of a large all-members table: 100,000 rows x 30 columns.
#include <benchmark/benchmark.h>

#include <random>

#include "core/ColumnSort.h"
#include "core/CsvExport.h"
#include "core/TallyTable.h"

namespace quillmere {
namespace {

constexpr int kRows = 100'000;
constexpr int kCols = 30;

TallyTable MakeTable() {
    std::mt19937 random(42);
    TallyTable table;
    table.SetColCount(kCols);
    table.SetRowCount(kRows + 1);
    for (int c = 0; c < kCols; ++c) table.SetCells(c, 0, u"設問" + Text(1, u'A' + c % 26));
    for (int r = 1; r <= kRows; ++r) {
        table.SetCells(0, r, random() % 3 ? u"1" : u"");
        table.SetCells(1, r, u"S" + Text(1, u'0' + random() % 10) + Text(1, u'0' + random() % 10) + u"0123");
        table.SetCells(2, r, u"3年" + Text(1, u'A' + random() % 6) + u"組");
        for (int c = 3; c < kCols; ++c)
            table.SetCells(c, r,
                           c % 3 ? u"とてもそう思う, " + Text(1, u'0' + random() % 5) : u"\"quoted\" text");
    }
    return table;
}

void BM_SortByColumn(benchmark::State& state) {
    const TallyTable original = MakeTable();
    TallyTable table;
    for (auto _ : state) {
        state.PauseTiming();
        table = original;  // the old copy is freed here, outside the timing
        state.ResumeTiming();
        SortRowsByColumn(table, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(table.Cells(1, 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortByColumn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CsvBuildAndEncode(benchmark::State& state) {
    const TallyTable table = MakeTable();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string encoded = EncodeCsv(BuildCsvText(table), CsvEncoding::Cp932);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CsvBuildAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmere
