#include <algorithm>
#include <random>

#include "SessionFixture.h"
#include "core/groups/GroupColumn.h"
#include "core/groups/GroupPending.h"
#include "core/groups/GroupProgress.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/table/AnswerProgress.h"
#include "core/table/ColumnSort.h"
#include "core/table/NaturalOrder.h"

namespace quillmere::test {
namespace {

using Texts = std::vector<std::string>;

int Sign(int n) { return (n > 0) - (n < 0); }

TEST(NaturalOrder, NumbersByValueTheRestByCodeUnits) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        int order;
    } cases[] = {
        {u"1年A組", u"1年B組", -1},
        {u"2年A組", u"10年A組", -1},
        {u"9", u"10", -1},
        {u"１０年", u"９年", 1},  // full-width digits count too
        {u"1年", u"１年", -1},    // the same number: code units decide
        {u"007", u"7", -1},
        {u"a2b10", u"a2b9", 1},
        {u"a", u"a1", -1},
        {u"1", u"a", -1},
        {u"", u"1", -1},
        {u"99999999999999999999999", u"100000000000000000000000", -1},  // past any integer
        {u"2年B組", u"2年B組", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareNatural(c.a, c.b)), c.order)
            << Utf8FromUtf16(c.a) << " vs " << Utf8FromUtf16(c.b);
        EXPECT_EQ(Sign(CompareNatural(c.b, c.a)), -c.order);
    }
}

TEST(NaturalOrder, SortsClassesAsAFolderOfClassListsWould) {
    const std::vector<Text> sorted{u"1年A組", u"1年B組",  u"2年A組", u"2年B組",
                                   u"9年A組", u"10年A組", u"10年B組"};
    std::vector<Text> shuffled = sorted;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::sort(shuffled.begin(), shuffled.end(),
              [](const Text& a, const Text& b) { return CompareNatural(a, b) < 0; });
    EXPECT_EQ(shuffled, sorted);
}

// A session with a roster loaded and, when responses are given, a forms
// export of their keys merged.
class GroupCounting : public SessionFixture {
protected:
    void Load(const std::vector<Texts>& roster, const Texts& answered) {
        ASSERT_EQ(LoadRoster(session, WriteXlsx("group-roster.xlsx", {{"Sheet1", roster}}), frontEnd).Status,
                  IntakeStatus::Read);
        if (answered.empty()) return;
        std::vector<Texts> responses;
        for (const std::string& key : answered) responses.push_back({key, "はい"});
        ASSERT_EQ(
            MergeResponses(session, WriteXlsx("group-forms.xlsx", {FormsSheet({"Q1"}, responses)}), frontEnd)
                .Status,
            IntakeStatus::Read);
    }

    // The rows of a table, a line each with its cells joined by "|".
    static Texts Lines(const TallyTable& table) {
        Texts lines;
        for (int r = 0; r < table.RowCount(); ++r) {
            const Texts cells = Row(table, r);
            std::string line = cells.empty() ? "" : cells[0];
            for (std::size_t c = 1; c < cells.size(); ++c) line += "|" + cells[c];
            lines.push_back(line);
        }
        return lines;
    }

    Texts GroupLines(int column) const {
        return Lines(GroupProgressTable(CountByGroup(session.Members, column), Language::Japanese));
    }
};

TEST_F(GroupCounting, RostersAgainstTheirCountsInTheProposedColumn) {
    const std::string heading = "グループ|人数|回答済み|未回答|回答率";
    const struct {
        const char* name;
        std::vector<Texts> roster;
        Texts answered;
        const char* proposed;  // the letters of the column proposed
        Texts lines;           // the table after the heading row
    } cases[] = {
        {"a class column named in Japanese",
         {{"id", "氏名", "クラス"}, {"S01", "a", "2年B組"}, {"S02", "b", "2年A組"}, {"S03", "c", "2年B組"}},
         {"S01", "S02"},
         "C",
         {"2年A組|1|1|0|100.0%", "2年B組|2|1|1|50.0%", "合計|3|2|1|66.7%"}},
        {"English names in any case, the first one proposed",
         {{"Email", " Group ", "CLASS"}, {"S01", "x", "1"}, {"S02", "y", "1"}, {"S03", "x", "2"}},
         {"S03"},
         "B",
         {"x|2|1|1|50.0%", "y|1|0|1|0.0%", "合計|3|1|2|33.3%"}},
        {"no class column: the second column",
         {{"id", "部活", "組み分け"}, {"S01", "野球部", "x"}, {"S02", "美術部", "x"}},
         {"S02"},
         "B",
         {"美術部|1|1|0|100.0%", "野球部|1|0|1|0.0%", "合計|2|1|1|50.0%"}},
        {"empty group values last, rows without an id nobody",
         {{"id", "組"}, {"S01", ""}, {"S02", "B"}, {"", "B"}, {"S04", ""}, {"S05", "A"}},
         {"S01"},
         "B",
         {"A|1|0|1|0.0%", "B|1|0|1|0.0%", "（なし）|2|1|1|50.0%", "合計|4|1|3|25.0%"}},
        {"one group, nobody answered yet",
         {{"メール", "学級"}, {"S01", "2年B組"}, {"S02", "2年B組"}, {"S03", "2年B組"}},
         {},
         "B",
         {"2年B組|3|0|3|0.0%", "合計|3|0|3|0.0%"}},
        {"grades 1 to 10 in natural order",
         {{"id", "クラス"},
          {"S01", "10年A組"},
          {"S02", "2年A組"},
          {"S03", "1年B組"},
          {"S04", "1年A組"},
          {"S05", "9年A組"},
          {"S06", "10年A組"}},
         {"S06"},
         "B",
         {"1年A組|1|0|1|0.0%", "1年B組|1|0|1|0.0%", "2年A組|1|0|1|0.0%", "9年A組|1|0|1|0.0%",
          "10年A組|2|1|1|50.0%", "合計|6|1|5|16.7%"}},
        // The response counts for the first row of an id; the second row,
        // which no response can reach, stays a member who has not answered,
        // in whatever group it stands (as on the status line).
        {"a repeated id's second row stays pending",
         {{"id", "クラス"}, {"S01", "A"}, {"S02", "B"}, {"S01", "B"}, {"S02", "C"}},
         {"S01"},
         "B",
         {"A|1|1|0|100.0%", "B|2|0|2|0.0%", "C|1|0|1|0.0%", "合計|4|1|3|25.0%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session = TallySession();
        session.Reset(Language::Japanese);
        Load(c.roster, c.answered);
        const KeyColumnChoice columns = GroupColumnChoice(session);
        ASSERT_EQ(columns.Columns.size(), c.roster[0].size());
        const KeyColumnCandidate& proposed = columns.Columns[columns.Proposed];
        EXPECT_EQ(Utf8FromUtf16(proposed.Letters), c.proposed);
        Texts expected{heading};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(GroupLines(proposed.Column), expected);
    }
}

// The members are the status line's, empty and repeated ids included: the
// 合計 row is its figures.
TEST_F(GroupCounting, TotalIsTheAnswerProgress) {
    std::vector<Texts> roster{{"id", "クラス"}};
    Texts answered;
    for (int i = 1; i <= 30; ++i) {
        const std::string id = i % 7 == 0 ? "" : "S" + std::to_string(100 + i % 11);
        roster.push_back({id, std::to_string(i % 4 + 1) + "年A組"});
        if (i % 3 == 0 && !id.empty()) answered.push_back(id);
    }
    Load(roster, answered);
    const AnswerProgress progress = CountAnswered(session.Members);
    for (int column : {1, 2, 5}) {  // the id column, the class column, beyond the table
        const GroupTally tally = CountByGroup(session.Members, column);
        EXPECT_EQ(tally.Total.Members, progress.Members);
        EXPECT_EQ(tally.Total.Answered, progress.Answered);
    }
    EXPECT_EQ(progress.Members, 26);
    EXPECT_EQ(GroupLines(5), (Texts{"グループ|人数|回答済み|未回答|回答率", "（なし）|26|9|17|34.6%",
                                    "合計|26|9|17|34.6%"}));
}

// A sort that puts the answered row of a repeated id after the other one
// changes no count: each row keeps its own.
TEST_F(GroupCounting, SortingTheTableChangesNoCount) {
    Load({{"id", "クラス"}, {"S01", "A"}, {"S02", "B"}, {"S01", "A"}, {"S03", "B"}}, {"S01", "S03"});
    const Texts before = GroupLines(2);
    SortRowsByColumn(session.Members, 0);  // empty counts first
    EXPECT_EQ(Cell(session.Members, 1, 1), "S02");
    EXPECT_EQ(GroupLines(2), before);
    EXPECT_EQ(before[1], "A|2|1|1|50.0%");
}

// The pending members of one group or of all, in table order, with the
// roster's columns and none of the answers.
TEST_F(GroupCounting, PendingOfAGroupInTableOrder) {
    Load({{"id", "クラス", "氏名"},
          {"S01", "2年A組", "a"},
          {"S02", "2年B組", "b"},
          {"S03", "2年A組", "c"},
          {"S04", "", "d"},
          {"S03", "2年B組", "c2"},  // a repeated id: its second row stays pending
          {"S05", "2年A組", "e"}},
         {"S01"});
    ASSERT_EQ(session.Members.ColCount(), 5);  // the answer column Q1 beyond the roster
    const auto pending = [this](std::optional<std::u16string_view> group) {
        return Lines(GroupPendingTable(session.Members, session.RosterColCount, 2, group));
    };
    const std::string heading = "回答|id|クラス|氏名";
    EXPECT_EQ(pending(u"2年A組"), (Texts{heading, "|S03|2年A組|c", "|S05|2年A組|e"}));
    EXPECT_EQ(pending(u"2年B組"), (Texts{heading, "|S02|2年B組|b", "|S03|2年B組|c2"}));
    EXPECT_EQ(pending(u""), (Texts{heading, "|S04||d"}));
    EXPECT_EQ(pending(u"3年A組"), (Texts{heading}));
    EXPECT_EQ(pending(std::nullopt), (Texts{heading, "|S02|2年B組|b", "|S03|2年A組|c", "|S04||d",
                                            "|S03|2年B組|c2", "|S05|2年A組|e"}));
}

// Columns are named by the letters of the used range (A for the ids) or by
// their heading, as --key-column names them; none without a roster.
TEST_F(GroupCounting, ColumnsByLettersOrHeading) {
    EXPECT_TRUE(GroupColumnChoice(session).Columns.empty());
    Load({{"メール", "クラス", "出席番号"}, {"S01", "1年A組", "1"}}, {});
    const KeyColumnChoice columns = GroupColumnChoice(session);
    const struct {
        const char16_t* name;
        std::optional<int> column;
    } cases[] = {{u"A", 1},
                 {u"b", 2},
                 {u"クラス", 2},
                 {u"出席番号", 3},
                 {u"D", std::nullopt},
                 {u"組", std::nullopt},
                 {u"", std::nullopt}};
    for (const auto& c : cases) {
        const std::optional<int> found = FindKeyColumn(columns, c.name);
        EXPECT_EQ(found ? std::optional<int>(columns.Columns[*found].Column) : std::nullopt, c.column)
            << Utf8FromUtf16(c.name);
    }
}

TEST(GroupTally, FindsAGroupByValueAndTheEmptyOneByItsName) {
    GroupTally tally{{{u"1年A組", {}}, {u"1年B組", {}}, {u"", {}}}, {}};
    EXPECT_EQ(FindGroup(tally, u"1年B組"), 1);
    EXPECT_EQ(FindGroup(tally, NoGroupText(Language::Japanese)), 2);
    EXPECT_EQ(FindGroup(tally, u"1年C組"), std::nullopt);
    tally.Groups.pop_back();
    EXPECT_EQ(FindGroup(tally, NoGroupText(Language::Japanese)), std::nullopt);
}

}  // namespace
}  // namespace quillmere::test
