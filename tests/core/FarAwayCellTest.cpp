// A sheet whose used range reaches XFD1048576 through one far-away cell: 17
// billion cells in the used range, two of them held. Loading, merging and
// writing must cost what the held cells cost (these tests would run for
// hours otherwise), and what cannot be written is refused before the work.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "SessionFixture.h"
#include "core/export/CsvExport.h"
#include "core/export/OutputSizeLimit.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "workbook/sheet/CellReference.h"

namespace quillmere::test {
namespace {

constexpr int kLastRow = static_cast<int>(workbook::kMaxRow);
constexpr int kLastCol = static_cast<int>(workbook::kMaxCol);

const PlacedCell kFarCell{kLastRow, kLastCol, "far"};

// The number of held cells of a table, hidden ones included.
std::size_t HeldCellCount(const TallyTable& table) {
    std::size_t count = 0;
    for (int r = 0; r < table.StoredRowCount(); ++r) count += table.HeldCells(r).size();
    return count;
}

const char* const kOversized =
    "message 表は 1,048,576 行 × 16,385 列、17,180,917,760 個の欄があり、書き出すには大きすぎます"
    "（1,073,741,824 個まで）。ファイルは作成しません。";

using FarAwayCell = SessionFixture;

TEST_F(FarAwayCell, RosterLoadsWithTheWholeUsedRangeAndOnlyItsTwoTexts) {
    FixtureSheet sheet{"Sheet1", {{"id"}}};
    sheet.Placed.push_back(kFarCell);
    const IntakeResult result = LoadRoster(session, WriteXlsx("far-roster.xlsx", {sheet}), frontEnd);

    EXPECT_EQ(result.Status, IntakeStatus::Read);
    EXPECT_EQ(frontEnd.Take(), Opened({"ask ok 1200人までしか対応していません。"}));
    EXPECT_EQ(session.RosterRowCount, kLastRow);
    EXPECT_EQ(session.RosterColCount, kLastCol);
    for (const TallyTable* table : {&session.Members, &session.Pending}) {
        EXPECT_EQ(table->RowCount(), kLastRow);
        EXPECT_EQ(table->ColCount(), kLastCol + 1);
        EXPECT_EQ(table->Cell(0, 0), u"回答");
        EXPECT_EQ(table->Cell(0, 1), u"id");
        EXPECT_EQ(table->Cell(kLastRow - 1, kLastCol), u"far");
        EXPECT_EQ(table->Cell(kLastRow - 1, kLastCol - 1), u"");
        EXPECT_EQ(HeldCellCount(*table), 3u);
    }
}

// The responses' used range reaches XFD1048576: 16,380 answer columns and a
// million rows, of which one answers.
TEST_F(FarAwayCell, FormsExportMergesItsHeldCells) {
    LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02"})}), frontEnd);
    FixtureSheet forms = FormsSheet({"Q1"}, {{"S02", "はい"}, {"X99", "no"}});
    forms.Placed.push_back(kFarCell);
    forms.Placed.push_back({2, 9, "late answer"});  // column I: answer 5 of S02
    frontEnd.Take();
    const IntakeResult result = MergeResponses(session, WriteXlsx("far-forms.xlsx", {forms}), frontEnd);

    EXPECT_EQ(result.Status, IntakeStatus::Read);
    EXPECT_EQ(frontEnd.Take(), Opened());
    const int answers = kLastCol - 4;
    EXPECT_EQ(session.Members.ColCount(), 4 + 1 + answers);
    EXPECT_EQ(Cell(session.Members, 5, 0), "Q1");
    EXPECT_EQ(Row(session.Members, 2)[0], "1");
    EXPECT_EQ(Cell(session.Members, 5, 2), "はい");
    EXPECT_EQ(Cell(session.Members, 4 + 5, 2), "late answer");
    EXPECT_EQ(Cell(session.Members, 4 + answers, 2), "");
    EXPECT_EQ(Ids(session.Pending), (std::vector<std::string>{"S01"}));
    ASSERT_EQ(session.Unmatched.size(), 1u);
    EXPECT_EQ(session.Unmatched[0].Key, u"X99");
    // The far cell's row has no key: it matches nobody and is not listed.
    EXPECT_EQ(HeldCellCount(session.Members), 6u + 2 * 4 + 3);
}

TEST_F(FarAwayCell, AnyLayoutCountsKeysAmongHeldCells) {
    LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02"})}), frontEnd);
    FixtureSheet table{"Sheet1", {{"名前", "ID", "Q1"}, {"a", "S01", "yes"}, {"b", "S02", "no"}}};
    table.Placed.push_back(kFarCell);
    frontEnd.Take();
    const IntakeResult result =
        MergeAnyLayoutResponses(session, WriteXlsx("far-table.xlsx", {table}), frontEnd);

    EXPECT_EQ(result.Status, IntakeStatus::Read);
    const std::vector<std::string> events = frontEnd.Take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].substr(0, 25), "choose B of A:0 B:2 C:0 D");
    EXPECT_EQ(session.Members.ColCount(), 4 + 1 + kLastCol - 1);
    EXPECT_EQ(Row(session.Members, 1)[0], "1");
    EXPECT_EQ(Cell(session.Members, 5, 2), "b");
    EXPECT_EQ(Cell(session.Members, 6, 2), "no");
    EXPECT_EQ(Ids(session.Pending), std::vector<std::string>{});
}

TEST_F(FarAwayCell, CsvIsRefusedBeforeAnythingIsWritten) {
    FixtureSheet sheet{"Sheet1", {{"id"}}};
    sheet.Placed.push_back(kFarCell);
    LoadRoster(session, WriteXlsx("far-roster.xlsx", {sheet}), frontEnd);
    frontEnd.Take();

    EXPECT_TRUE(RefuseOversizedCsv(session.Members, frontEnd));
    EXPECT_EQ(frontEnd.Take(), std::vector<std::string>{kOversized});

    bool reached = false;
    EXPECT_THROW(WriteCsv(session.Members, CsvEncoding::Utf8, FormulaGuard::Off,
                          [&reached](std::string_view) { return reached = true; }),
                 std::runtime_error);
    EXPECT_FALSE(reached);

    // A file there keeps its content; none is made where there was none.
    const std::string kept = FixturePath("far-kept.csv");
    std::ofstream(kept) << "old";
    const std::string none = FixturePath("far-none.csv");
    std::filesystem::remove(none);
    for (const std::string& path : {kept, none}) {
        try {
            SaveCsvFile(session.Members, path, Language::Japanese);
            ADD_FAILURE() << "written: " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ("message " + std::string(e.what()), kOversized);
        }
    }
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    EXPECT_FALSE(std::filesystem::exists(none));
}

// The limit itself: a table at it is written, one field more is refused.
TEST(OutputSizeLimit, RefusesOnlyBeyondTheLimit) {
    const struct {
        long long rows, cols;
        bool refused;
    } cases[] = {
        {1, 1, false},
        {1LL << 15, 1LL << 15, false},  // exactly the limit
        {(1LL << 15) + 1, 1LL << 15, true},
        {1, (1LL << 30) + 1, true},
        {1048576, 16385, true},
        {0, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OversizedOutputMessage(c.rows, c.cols, Language::Japanese).has_value(), c.refused)
            << c.rows << " x " << c.cols;
}

}  // namespace
}  // namespace quillmere::test
