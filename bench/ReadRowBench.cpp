// ReadRow and ReadCell over a sheet already in memory: the cost of turning
// stored cells into texts, without any file parsing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "workbook/CPfExcel.h"
#include "workbook/sheet/SheetBuilder.h"
#include "workbook/sheet/WorkbookSource.h"

namespace {

using namespace quillmere::workbook;

// A forms-export-like sheet: an id, a submission time, a few numbers and a
// majority of answer texts from a pool of shared strings.
class MemorySource : public WorkbookSource {
public:
    // Everything follows from r and c, with no random values, so each run measures the same sheet.
    // Rows and columns count from 1 and are added in rising order.
    explicit MemorySource(int rows) {
        sheets_.push_back({u"Form1", true});
        for (int i = 0; i < 200; ++i)
            shared_.Add(u"回答の選択肢 " + std::u16string(1, char16_t(u'A' + i % 26)));
        SheetBuilder b;
        for (int r = 1; r <= rows; ++r) {
            const auto row = static_cast<std::uint32_t>(r);
            for (std::uint32_t c = 1; c <= 25; ++c) {
                StoredCell cell;
                cell.Col = c;
                if (c == 1) {
                    cell.Type = StoredType::Number;
                    cell.SetNumber(20210000 + r);
                } else if (c <= 3) {
                    cell.Type = StoredType::Number;
                    cell.Format = FormatKind::Date;
                    // A day number with the time as a fraction: each row is 86.4 seconds later,
                    // and column 3 is one second after column 2.
                    cell.SetNumber(43931 + r / 1000.0 + c / 86400.0);
                } else if (c <= 6) {
                    cell.Type = StoredType::Number;
                    // The remainder is taken before the division, so values run from 0 to 24.75 in
                    // quarters: r = 1, c = 4 gives 11 / 4.0 = 2.75.
                    cell.SetNumber((r * 7 + c) % 100 / 4.0);
                } else {
                    cell.Type = StoredType::SharedString;
                    // The remainder keeps the index inside the pool, whatever size the additions
                    // left it with.
                    cell.Index = static_cast<std::uint32_t>((r * 31 + c) % shared_.size());
                }
                b.Add(row, cell);
            }
        }
        if (!b.Finish(nullptr, sheet_)) std::abort();  // far within the budget
    }
    const std::vector<SheetInfo>& Sheets() const override { return sheets_; }
    int ActiveSheet() const override { return 0; }
    bool Date1904() const override { return false; }
    bool LoadSheet(int, SheetData& sheet, std::string&) override {
        // The copy comes first, as it would overwrite the pointer. The pointer leads into this
        // source, so the sheet's strings can be read only while the source lives.
        sheet = sheet_;
        sheet.SharedStrings = &shared_;
        return true;
    }

private:
    std::vector<SheetInfo> sheets_;
    StringTable shared_;
    SheetData sheet_;
};

// A reader opened on a generated sheet of rows x 25 cells held in memory.
std::unique_ptr<CPfExcel> OpenMemoryReader(int rows) {
    // The sheet is generated once. The opener hands out a copy of the source, which the reader can
    // own alone and whose LoadSheet points at the copy's own strings.
    const auto source = std::make_shared<MemorySource>(rows);
    auto reader = std::make_unique<CPfExcel>(
        TextLocale{}, [source](const std::string&, std::string&) -> std::unique_ptr<WorkbookSource> {
            return std::make_unique<MemorySource>(*source);
        });
    reader->Open("memory.xlsx");
    return reader;
}

// Opening is done before the loop and not timed. The list is new for each row, so its growth
// counts as part of the cost.
void ReadEveryRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto reader = OpenMemoryReader(rows);
    for (auto _ : state) {
        std::size_t texts = 0;
        for (int i = 0; i < reader->GetRowCount(); ++i) {
            std::vector<std::u16string> list;
            reader->ReadRow(i, list);
            texts += list.size();
        }
        benchmark::DoNotOptimize(texts);
    }
    state.SetItemsProcessed(state.iterations() * rows * 25);
}
BENCHMARK(ReadEveryRow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Rows count from 1 here, while ReadRow counts them from 0. Summing the lengths gives each
// returned text a use.
void ReadEveryCell(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto reader = OpenMemoryReader(rows);
    for (auto _ : state) {
        std::size_t length = 0;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 25; ++c) length += reader->ReadCell(r, c).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * rows * 25);
}
BENCHMARK(ReadEveryCell)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the cases registered by the BENCHMARK lines.
BENCHMARK_MAIN();
