// The store of a large all-members table, 100,000 rows x 30 columns: filling
// it (each text into the pool), copying its rows to the other table of a
// session, sorting, its CSV, whole and streamed, and saving it to a file as
// CSV and as an Excel workbook; and the pool taking in a merge's answers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/export/CsvExport.h"
#include "core/export/XlsxExport.h"
#include "core/messages/Messages.h"
#include "core/table/ColumnSort.h"
#include "core/table/TallySession.h"
#include "core/table/TallyTable.h"
#include "core/table/TextPool.h"
#include "unicode/Utf8.h"

namespace quillmere {
namespace {

constexpr int kRows = 100'000;
constexpr int kCols = 30;

void Fill(TallyTable& table) {
    std::mt19937 random(42);
    table.SetColCount(kCols);
    table.SetRowCount(kRows + 1);
    for (int c = 0; c < kCols; ++c) table.SetCell(0, c, u"設問" + Text(1, u'A' + c % 26));
    for (int r = 1; r <= kRows; ++r) {
        table.SetCell(r, 0, random() % 3 ? u"1" : u"");
        table.SetCell(r, 1, u"S" + Text(1, u'0' + random() % 10) + Text(1, u'0' + random() % 10) + u"0123");
        table.SetCell(r, 2, u"3年" + Text(1, u'A' + random() % 6) + u"組");
        for (int c = 3; c < kCols; ++c)
            table.SetCell(r, c,
                          c % 3 ? u"とてもそう思う, " + Text(1, u'0' + random() % 5) : u"\"quoted\" text");
    }
}

TallyTable MakeTable() {
    TallyTable table;
    Fill(table);
    return table;
}

// The same table with free answers: each member's id and every answer but
// the choices a text of its own, as many texts as cells, which a workbook
// keeps once each in its shared strings.
TallyTable MakeDistinctTable() {
    TallyTable table = MakeTable();
    for (int r = 1; r <= kRows; ++r) {
        Text digits;
        for (char c : std::to_string(r)) digits += static_cast<char16_t>(c);
        table.SetCell(r, 1, u"S" + digits);
        for (int c = 3; c < kCols; ++c)
            if (c % 3) table.SetCell(r, c, u"自由記述の回答 " + digits + u"-" + Text(1, u'A' + c % 26));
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
        benchmark::DoNotOptimize(table.Cell(1, 1));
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

void BM_FillTable(benchmark::State& state) {
    for (auto _ : state) {
        const TallyTable table = MakeTable();
        benchmark::DoNotOptimize(table.Cell(1, 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_FillTable)->Unit(benchmark::kMillisecond);

// The pool as a merge meets it: a roster's 800,000 texts, nearly all
// distinct, then room made for an export's 270,000 new answers, which come
// among 2.4 million cells that repeat 2,000 choices.
void BM_InternAnswersAfterRoster(benchmark::State& state) {
    constexpr int kRosterTexts = 800'000;
    constexpr int kNewAnswers = 270'000;
    constexpr int kCells = 2'400'000;
    const auto text = [](char16_t kind, int n) { return Text(1, kind) + Utf16FromUtf8(std::to_string(n)); };
    std::mt19937 random(7);
    std::vector<Text> cells;
    cells.reserve(kCells);
    for (int k = 0, fresh = 0; k < kCells; ++k)
        cells.push_back(random() % 9 == 0 && fresh < kNewAnswers ? text(u'a', fresh++)
                                                                 : text(u'c', random() % 2000));
    for (auto _ : state) {
        state.PauseTiming();
        TextPool pool;
        for (int k = 0; k < kRosterTexts; ++k) pool.Intern(text(u'r', k));
        state.ResumeTiming();
        pool.Reserve(kNewAnswers);
        for (const Text& cell : cells) benchmark::DoNotOptimize(pool.Intern(cell));
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_InternAnswersAfterRoster)->Unit(benchmark::kMillisecond);

// As a roster load copies the members' rows to the pending table.
void BM_CopyRowsToSessionTable(benchmark::State& state) {
    TallySession session;  // both tables share one pool: rows copy as ids
    Fill(session.Members);
    for (auto _ : state) {
        session.Pending.SetColCount(kCols);
        for (int r = 0; r <= kRows; ++r) session.Pending.Assign(r, session.Members, r);
        benchmark::DoNotOptimize(session.Pending.Cell(1, 1));
        state.PauseTiming();
        session.Pending.ClearStore();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CopyRowsToSessionTable)->Unit(benchmark::kMillisecond);

// The CSV in blocks, as a file receives it, to a sink that only counts.
void BM_CsvStreamed(benchmark::State& state) {
    const TallyTable table = MakeTable();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        WriteCsv(table, CsvEncoding::Cp932, FormulaGuard::Off, [&bytes](std::string_view block) {
            bytes += block.size();
            return true;
        });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CsvStreamed)->Unit(benchmark::kMillisecond);

// The whole save as the window makes it, to a file in the build folder:
// the CSV in Shift-JIS, and the workbook (which is to take at most three
// times as long), of the table with repeated answers (distinct:0) and of
// the one with free answers (distinct:1).
void BM_SaveCsvFile(benchmark::State& state) {
    const TallyTable table = state.range(0) ? MakeDistinctTable() : MakeTable();
    const std::filesystem::path file = std::filesystem::path(QUILLMERE_BENCH_DIR) / "save-bench.csv";
    for (auto _ : state) SaveCsvFile(table, file, Language::Japanese);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveCsvFile)->ArgName("distinct")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveXlsxFile(benchmark::State& state) {
    const TallyTable table = state.range(0) ? MakeDistinctTable() : MakeTable();
    const std::filesystem::path file = std::filesystem::path(QUILLMERE_BENCH_DIR) / "save-bench.xlsx";
    for (auto _ : state) SaveXlsxFile(table, TableSheet::Members, file, Language::Japanese);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveXlsxFile)->ArgName("distinct")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quillmere
