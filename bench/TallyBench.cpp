// The tally of a large group: a roster of 100,000 members and a forms export
// of 100,000 responses with 20 questions, written once into the build folder.
//   BM_CliTally        quillmere-cli tally, the whole program, CSV to /dev/null
//   BM_TallyEndToEnd   roster load, merge and CSV text in CP932, through the core
//   BM_MergeResponses  the merge of the export into a loaded roster, reading included
//   BM_MergeAnyLayout  the same export through the command for tables of any layout
//   BM_MergeAlone      the matching and copying of responses already in memory
//   BM_GroupProgress   the counts per class of the merged table, as the group window shows them
//   BM_GroupPending    the pending members of one class, as the group window lists them
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/export/CsvExport.h"
#include "core/groups/GroupPending.h"
#include "core/groups/GroupProgress.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/intake/RefreshTally.h"
#include "core/keys/MatchIndex.h"
#include "unicode/Utf8.h"

namespace quillmere {
namespace {

constexpr int kMembers = 100'000;
constexpr int kResponses = 100'000;
constexpr int kQuestions = 20;

std::string MemberId(int n) { return "s" + std::to_string(1'000'000 + n) + "@example.ed.jp"; }

// Response i comes from member (i * 7919) mod kMembers, a permutation; every
// 50th is from an address that is not on the roster, so some members answer
// nothing and the pending table keeps them.
std::string ResponseKey(int i) {
    return i % 50 == 49 ? "guest" + std::to_string(i) + "@example.com" : MemberId((i * 7919) % kMembers);
}

std::string AnswerText(int i, int q) {
    static const char* const choices[] = {"はい", "いいえ", "どちらでもない", "とてもそう思う", "3", "12"};
    return choices[(i + q * 7) % 6];
}

class NoWindow : public TallyFrontEnd {
public:
    Language MessageLanguage() const override { return Language::Japanese; }
    void ShowMessage(const Text&) override {}
    QuestionAnswer Ask(const Text&, QuestionButtons buttons) override {
        return buttons == QuestionButtons::YesNo ? QuestionAnswer::Yes : QuestionAnswer::Ok;
    }
    void ShowBusy() override {}
    void HideBusy() override {}
    void TablesChanged() override {}
};

// Texts go to the shared-strings table, as in the exports of the forms service
// (writing the export takes about 300 MB once).
void WriteBook(const std::string& path, const char* sheetName, const std::vector<std::string>& headings,
               int rows, const std::function<std::string(int row, int col)>& cell) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName);
    for (size_t c = 0; c < headings.size(); ++c)
        worksheet_write_string(sheet, 0, c, headings[c].c_str(), nullptr);
    for (int r = 1; r <= rows; ++r) {
        for (size_t c = 0; c < headings.size(); ++c) {
            const std::string text = cell(r - 1, static_cast<int>(c));
            worksheet_write_string(sheet, r, c, text.c_str(), nullptr);
        }
    }
    workbook_close(workbook);
}

struct BenchFiles {
    std::string Roster;
    std::string Forms;
};

const BenchFiles& Files() {
    static const BenchFiles files = [] {
        const std::string dir = QUILLMERE_BENCH_DATA_DIR;
        BenchFiles f{dir + "/bench-roster-100000-v2.xlsx", dir + "/bench-forms-100000x20-v2.xlsx"};
        if (!std::filesystem::exists(f.Roster)) {
            WriteBook(f.Roster + ".tmp", "名簿", {"メール", "クラス", "出席番号", "学生氏名"}, kMembers,
                      [](int r, int c) -> std::string {
                          switch (c) {
                              case 0:
                                  return MemberId(r);
                              case 1:
                                  return std::to_string(r / 40 % 6 + 1) + "年" + std::string(1, 'A' + r % 8) +
                                         "組";
                              case 2:
                                  return std::to_string(r % 40 + 1);
                              default:
                                  return "学生 " + std::to_string(r);
                          }
                      });
            std::filesystem::rename(f.Roster + ".tmp", f.Roster);
        }
        if (!std::filesystem::exists(f.Forms)) {
            std::vector<std::string> headings{"ID", "開始時刻", "完了時刻", "メール", "名前"};
            for (int q = 1; q <= kQuestions; ++q) headings.push_back("設問" + std::to_string(q));
            WriteBook(f.Forms + ".tmp", "Form1", headings, kResponses, [](int r, int c) -> std::string {
                switch (c) {
                    case 0:
                        return std::to_string(r + 1);
                    case 1:
                        return "2024/05/10 9:00:00";
                    case 2:
                        return "2024/05/10 9:05:00";
                    case 3:
                        return ResponseKey(r);
                    case 4:
                        return "回答者 " + std::to_string(r);
                    default:
                        return AnswerText(r, c - 5);
                }
            });
            std::filesystem::rename(f.Forms + ".tmp", f.Forms);
        }
        return f;
    }();
    return files;
}

TallySession LoadedSession() {
    TallySession session;
    session.Reset(Language::Japanese);
    NoWindow window;
    LoadRoster(session, Files().Roster, window);
    return session;
}

// The benchmark's roster loaded and its export merged, as the menus do.
TallySession LoadAndMerge() {
    TallySession session;
    session.Reset(Language::Japanese);
    NoWindow window;
    LoadRoster(session, Files().Roster, window);
    MergeResponses(session, Files().Forms, window);
    return session;
}

void BM_TallyEndToEnd(benchmark::State& state) {
    Files();
    size_t bytes = 0;
    for (auto _ : state) {
        const TallySession session = LoadAndMerge();
        const std::string csv = EncodeCsv(BuildCsvText(session.Members), CsvEncoding::Cp932);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.counters["csv_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TallyEndToEnd)->Unit(benchmark::kMillisecond);

// The same files taken in from the window's menus (a roster load and a
// merge), then refreshed from disk: the refresh alone is timed.
void BM_LoadAndMergeThenRefresh(benchmark::State& state) {
    TallySession session = LoadAndMerge();
    NoWindow window;
    for (auto _ : state) {
        const RefreshResult result = RefreshTally(session, window, {});
        if (result.Roster.Status != IntakeStatus::Read || !result.Skipped.empty())
            state.SkipWithError("the refresh did not read every file");
        benchmark::DoNotOptimize(session.Members.RowCount());
    }
}
BENCHMARK(BM_LoadAndMergeThenRefresh)->Unit(benchmark::kMillisecond);

// The roster load and the merge alone, as the menus make them.
void BM_LoadAndMerge(benchmark::State& state) {
    Files();
    for (auto _ : state) {
        const TallySession session = LoadAndMerge();
        benchmark::DoNotOptimize(session.Members.RowCount());
    }
}
BENCHMARK(BM_LoadAndMerge)->Unit(benchmark::kMillisecond);

void BM_CliTally(benchmark::State& state) {
    const std::string command =
        std::string(QUILLMERE_CLI) + " tally -o /dev/null " + Files().Roster + " " + Files().Forms;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("quillmere-cli tally failed");
    }
}
// The child's time is not this process's CPU time: read the real time.
BENCHMARK(BM_CliTally)->Unit(benchmark::kMillisecond)->UseRealTime();

using MergeCommand = IntakeResult (*)(TallySession&, const std::filesystem::path&, TallyFrontEnd&,
                                      const workbook::TextLocale&, std::u16string_view);

// The export merged by merge into a copy of the loaded roster.
void RunMerge(benchmark::State& state, MergeCommand merge) {
    const TallySession loaded = LoadedSession();
    TallySession session;
    for (auto _ : state) {
        state.PauseTiming();
        session = loaded;
        state.ResumeTiming();
        NoWindow window;
        merge(session, Files().Forms, window, {}, {});
        benchmark::DoNotOptimize(session.Pending.RowCount());
    }
    state.counters["pending"] = session.Pending.RowCount() - 1;
    state.counters["unmatched"] = static_cast<double>(session.Unmatched.size());
}

void BM_MergeResponses(benchmark::State& state) { RunMerge(state, MergeResponses); }
BENCHMARK(BM_MergeResponses)->Unit(benchmark::kMillisecond);

// The same export as a table of any layout: every cell is read once more to
// find the key column (21 columns are candidates).
void BM_MergeAnyLayout(benchmark::State& state) { RunMerge(state, MergeAnyLayoutResponses); }
BENCHMARK(BM_MergeAnyLayout)->Unit(benchmark::kMillisecond);

void BM_MergeAlone(benchmark::State& state) {
    TallySession loaded;
    loaded.RosterColCount = 4;
    loaded.RosterRowCount = kMembers + 1;
    for (TallyTable* table : {&loaded.Members, &loaded.Pending}) {
        table->SetColCount(5 + kQuestions);
        table->SetRowCount(kMembers + 1);
        for (int r = 1; r <= kMembers; ++r) {
            table->Assign(r, TextList{u"", Utf16FromUtf8(MemberId(r - 1)), u"1年A組", u"1", u"学生"});
        }
    }
    loaded.State = DataState::RosterLoaded;
    std::vector<Text> keys(kResponses);
    std::vector<TextList> answers(kResponses);
    for (int i = 0; i < kResponses; ++i) {
        keys[i] = Utf16FromUtf8(ResponseKey(i));
        for (int q = 0; q < kQuestions; ++q) answers[i].push_back(Utf16FromUtf8(AnswerText(i, q)));
    }
    TallySession session;
    TextList texts;
    for (auto _ : state) {
        state.PauseTiming();
        session = loaded;
        state.ResumeTiming();
        MatchIndex matches(session, Language::Japanese);
        for (int i = 0; i < kResponses; ++i) {
            const int row = matches.MemberRow(keys[i]);
            if (row == 0) continue;
            const bool first = matches.CountResponse(row);
            texts = answers[i];  // as the reader hands them over
            matches.WriteAnswers(row, texts);
            if (first) matches.RemovePendingOf(row);
        }
        matches.Finish();
        benchmark::DoNotOptimize(session.Pending.RowCount());
    }
    state.counters["pending"] = session.Pending.RowCount() - 1;
}
BENCHMARK(BM_MergeAlone)->Unit(benchmark::kMillisecond);

// The roster with the export merged, once for the group cases: they read it only.
const TallySession& MergedSession() {
    static const TallySession merged = LoadAndMerge();
    return merged;
}

// Column 2 is クラス: 48 classes of about 2,100 members each.
constexpr int kClassColumn = 2;

void BM_GroupProgress(benchmark::State& state) {
    const TallySession& session = MergedSession();
    std::size_t groups = 0;
    for (auto _ : state) {
        const GroupTally tally = CountByGroup(session.Members, kClassColumn);
        const TallyTable table = GroupProgressTable(tally, Language::Japanese);
        groups = tally.Groups.size();
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_GroupProgress)->Unit(benchmark::kMillisecond);

void BM_GroupPending(benchmark::State& state) {
    const TallySession& session = MergedSession();
    int pending = 0;
    for (auto _ : state) {
        const TallyTable table =
            GroupPendingTable(session.Members, session.RosterColCount, kClassColumn, u"2年B組");
        pending = table.RowCount() - 1;
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.counters["pending"] = pending;
}
BENCHMARK(BM_GroupPending)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmere
