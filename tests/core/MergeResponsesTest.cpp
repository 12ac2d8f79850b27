#include <stdexcept>

#include "SessionFixture.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/table/ColumnSort.h"

namespace quillmere::test {
namespace {

using Texts = std::vector<std::string>;

// A session with the roster S01 .. S05 loaded (RosterColCount 4).
class ResponseMerging : public SessionFixture {
protected:
    void SetUp() override { LoadRosterOf({"S01", "S02", "S03", "S04", "S05"}); }

    void LoadRosterOf(const Texts& ids) {
        if (session.State == DataState::ResponsesMerged) frontEnd.Answers.push_back(QuestionAnswer::Ok);
        ASSERT_EQ(LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet(ids)}), frontEnd).Status,
                  IntakeStatus::Read);
        frontEnd.Take();
    }

    IntakeResult Merge(const FixtureSheet& sheet, const std::string& name = "forms.xlsx") {
        return MergeResponses(session, WriteXlsx(name, {sheet}), frontEnd);
    }

    Texts Counts() const {
        Texts counts;
        for (int r = 1; r < session.Members.RowCount(); ++r) counts.push_back(Cell(session.Members, 0, r));
        return counts;
    }
};

TEST_F(ResponseMerging, CountsAnswersAndTakesMembersOffThePendingTable) {
    const IntakeResult result =
        Merge(FormsSheet({"Q1", "Q2"}, {{"S03", "はい", "3"}, {"X99", "no", "0"}, {"S01", "いいえ", "5"}}));
    EXPECT_EQ(result.Status, IntakeStatus::Read);
    EXPECT_EQ(frontEnd.Take(), Opened());
    EXPECT_EQ(session.State, DataState::ResponsesMerged);
    EXPECT_EQ(Counts(), (Texts{"1", "", "1", "", ""}));
    EXPECT_EQ(Row(session.Members, 3), (Texts{"1", "S03", "1A", "3", "氏名3", "はい", "3"}));
    EXPECT_EQ(Row(session.Members, 2), (Texts{"", "S02", "1A", "2", "氏名2", "", ""}));
    for (const TallyTable* table : {&session.Members, &session.Pending}) {
        EXPECT_EQ(table->ColCount(), 7);
        EXPECT_EQ(Row(*table, 0), (Texts{"回答", "id", "クラス", "出席番号", "学生氏名", "Q1", "Q2"}));
    }
    // The pending table gets the headings, never counts or answers.
    EXPECT_EQ(Ids(session.Pending), (Texts{"S02", "S04", "S05"}));
    EXPECT_EQ(Row(session.Pending, 1), (Texts{"", "S02", "1A", "2", "氏名2", "", ""}));
}

// "ID" in A1 moves the key to D and the answers to F on, with count - 4 of
// them: the last one lies just right of the used range. Any other A1 text,
// also "id" or " ID", leaves the key in C.
TEST_F(ResponseMerging, IdInA1ShiftsKeyAndAnswersOneColumnRight) {
    const struct {
        const char* a1;
        const char* member;  // who matched
        Texts headings;      // of the answer columns
        Texts answers;
    } cases[] = {
        {"ID", "S02", {"Q1", "Q2", ""}, {"f", "g", ""}},
        {"id", "S01", {"名前", "Q1", "Q2"}, {"e", "f", "g"}},
        {" ID", "S01", {"名前", "Q1", "Q2"}, {"e", "f", "g"}},
    };
    for (const auto& c : cases) {
        frontEnd.Answers = {QuestionAnswer::No};  // start over between the cases
        FixtureSheet sheet{"Form1",
                           {{c.a1, "開始時刻", "完了時刻", "学籍番号", "名前", "Q1", "Q2"},
                            {"1", "9:00", "S01", "S02", "e", "f", "g"}}};
        Merge(sheet);
        EXPECT_EQ(session.Members.ColCount(), 8) << c.a1;
        const int row = c.member == std::string("S01") ? 1 : 2;
        EXPECT_EQ(Counts(), row == 1 ? (Texts{"1", "", "", "", ""}) : (Texts{"", "1", "", "", ""})) << c.a1;
        Texts headings, answers;
        for (int col = 5; col < 8; ++col) {
            headings.push_back(Cell(session.Pending, col, 0));
            answers.push_back(Cell(session.Members, col, row));
        }
        EXPECT_EQ(headings, c.headings) << c.a1;
        EXPECT_EQ(answers, c.answers) << c.a1;
    }
}

// Two responses with one key count twice and keep the later answers; two
// members with one id: the first gets everything and leaves the pending
// table, the second, whom no response can reach, stays on it, however many
// responses come, also when the pending table was sorted before the merge.
TEST_F(ResponseMerging, DuplicateKeysAndDuplicateIds) {
    LoadRosterOf({"S01", "S02", "S01", "S03"});
    Merge(FormsSheet({"Q1"}, {{"S02", "early"}, {"S01", "a"}, {"S02", "late"}, {"S01", "b"}}));
    EXPECT_EQ(Counts(), (Texts{"2", "2", "", ""}));
    EXPECT_EQ(Cell(session.Members, 5, 2), "late");
    EXPECT_EQ(Cell(session.Members, 5, 1), "b");
    EXPECT_EQ(Cell(session.Members, 5, 3), "");
    EXPECT_EQ(Ids(session.Pending), (Texts{"S01", "S03"}));
    EXPECT_EQ(Cell(session.Pending, 3, 1), "3");  // the second S01's own row
    EXPECT_EQ(Cell(session.Pending, 3, 2), "4");  // S03's own row, whole

    // The second S01's pending row sorted above the first's: the first
    // member's own row still is the one that leaves.
    frontEnd.Answers = {QuestionAnswer::Ok};
    LoadRoster(session,
               WriteXlsx("roster-sorted.xlsx",
                         {FixtureSheet{"Sheet1",
                                       {{"id", "氏名"}, {"S01", "佐藤"}, {"S02", "田中"}, {"S01", "伊藤"}}}}),
               frontEnd);
    SortRowsByColumn(session.Pending, 2);
    ASSERT_EQ(Cell(session.Pending, 2, 1), "伊藤");
    Merge(FormsSheet({"Q1"}, {{"S01", "a"}, {"S01", "b"}}));
    EXPECT_EQ(Ids(session.Pending), (Texts{"S01", "S02"}));
    EXPECT_EQ(Cell(session.Pending, 2, 1), "伊藤");
}

// Empty keys (also empty lines of the sheet) match nobody, not even a
// roster line without an id, and are not listed as unmatched; the sheet's
// heading row is a response like any other.
TEST_F(ResponseMerging, EmptyKeysMatchNobodyAndTheHeadingRowMatchesLikeAnyKey) {
    LoadRosterOf({"S01", "", "学籍番号", ""});
    FixtureSheet sheet = FormsSheet({"Q1"}, {{"", "x"}, {"S01", "y"}});
    sheet.Rows.push_back({});  // an empty line inside the used range
    sheet.Rows.push_back({"9:00", "9:05", "S09", "", "z"});
    const IntakeResult result = Merge(sheet);
    EXPECT_EQ(Counts(), (Texts{"1", "", "1", ""}));
    EXPECT_EQ(Cell(session.Members, 5, 2), "");
    EXPECT_EQ(Cell(session.Members, 5, 3), "Q1");
    EXPECT_EQ(Ids(session.Pending), (Texts{"", ""}));
    EXPECT_EQ(result.Matched, 2);
    EXPECT_EQ(result.Unmatched, 1);
    ASSERT_EQ(session.Unmatched.size(), 1u);
    EXPECT_EQ(session.Unmatched[0].Key, u"S09");
}

// Nothing matched: headings and ColCount are rewritten, the state stays, and
// the next merge asks nothing.
TEST_F(ResponseMerging, UnmatchedKeysChangeOnlyTheHeadings) {
    Merge(FormsSheet({"Q1"}, {{"X01", "a"}, {"s01", "b"}}));
    EXPECT_EQ(session.State, DataState::RosterLoaded);
    EXPECT_EQ(Counts(), Texts(5));
    EXPECT_EQ(Cell(session.Pending, 5, 0), "Q1");
    EXPECT_EQ(session.Pending.RowCount(), 6);
    Merge(FormsSheet({"Q1"}, {{"S05", "a"}}));
    EXPECT_EQ(frontEnd.Take(), (Texts{"busy", "idle", "layout", "busy", "idle", "layout"}));
    EXPECT_EQ(Counts(), (Texts{"", "", "", "", "1"}));
}

// count 4 or less: no answer columns, and every roster column stays in view.
TEST_F(ResponseMerging, NarrowExportsLeaveTheRosterColumnsInView) {
    const FixtureSheet cases[] = {
        {"Form1", {{"開始時刻", "完了時刻", "学籍番号", "名前"}, {"9:00", "9:05", "S02"}}},
        {"Form1", {{"開始時刻", "完了時刻", "学籍番号"}, {"9:00", "9:05", "S02"}}},
        {"Form1", {{"開始時刻", "完了時刻"}, {"9:00", "9:05"}}},
    };
    for (const FixtureSheet& sheet : cases) {
        frontEnd.Answers = {QuestionAnswer::Yes};
        Merge(sheet);
        EXPECT_EQ(session.Members.ColCount(), 5);
        EXPECT_EQ(session.Pending.ColCount(), 5);
    }
    EXPECT_EQ(Counts(), (Texts{"", "2", "", "", ""}));
    EXPECT_EQ(Row(session.Pending, 1), (Texts{"", "S01", "1A", "1", "氏名1"}));
}

TEST_F(ResponseMerging, AddKeepsCountingAndStartOverBeginsAgain) {
    Merge(FormsSheet({"Q1"}, {{"S01", "a"}, {"S02", "b"}}), "first.xlsx");
    const FixtureSheet second = FormsSheet({"Q1"}, {{"S02", "c"}, {"S03", "d"}});

    TallySession beforeSecond = session;
    frontEnd.Take();
    frontEnd.Answers = {QuestionAnswer::Yes};
    Merge(second, "second.xlsx");
    EXPECT_EQ(frontEnd.Take(),
              Texts({"ask yes-no 既にあるデータに追加しますか？", "busy", "idle", "layout"}));
    EXPECT_EQ(Counts(), (Texts{"1", "2", "1", "", ""}));
    EXPECT_EQ(Ids(session.Pending), (Texts{"S04", "S05"}));

    session = beforeSecond;
    frontEnd.Answers = {QuestionAnswer::No};
    Merge(second, "second.xlsx");
    EXPECT_EQ(Counts(), (Texts{"", "1", "1", "", ""}));
    EXPECT_EQ(Cell(session.Members, 5, 1), "");
    EXPECT_EQ(Ids(session.Pending), (Texts{"S01", "S04", "S05"}));
}

// Starting over waits until the workbook has opened: one that does not open
// leaves counts, answers, the pending table and the unmatched list alone.
TEST_F(ResponseMerging, StartOverWaitsUntilTheWorkbookOpens) {
    Merge(FormsSheet({"Q1"}, {{"S01", "a"}, {"S02", "b"}, {"X01", "c"}}));
    frontEnd.Take();
    const TallySession before = session;
    frontEnd.Answers = {QuestionAnswer::No};
    const IntakeResult result = MergeResponses(session, FixtureDir() + "/missing.xlsx", frontEnd);
    EXPECT_EQ(result.Status, IntakeStatus::DidNotOpen);
    EXPECT_FALSE(result.ErrorMessage.empty());
    EXPECT_EQ(frontEnd.Take(),
              Texts({"ask yes-no 既にあるデータに追加しますか？", "busy", "idle", "layout"}));
    EXPECT_EQ(Counts(), (Texts{"1", "1", "", "", ""}));
    EXPECT_EQ(Cell(session.Members, 5, 1), "a");
    EXPECT_EQ(Ids(session.Pending), (Texts{"S03", "S04", "S05"}));
    EXPECT_EQ(session.Unmatched.size(), before.Unmatched.size());
    EXPECT_EQ(session.Sources.size(), 1u);
    EXPECT_EQ(session.State, DataState::ResponsesMerged);
}

// Adding matches answer columns by heading: a question already there keeps
// its column, a new one goes to the right end, an answer to a question the
// new workbook lacks stays. The same headings leave everything as a plain
// merge would; a start-over takes the new workbook's headings alone.
TEST_F(ResponseMerging, AddingMatchesAnswerColumnsByHeading) {
    const struct {
        const char* name;
        Texts questions;  // of the second workbook, answered by S01
        bool add;
        Texts headings;  // afterwards
        Texts s01;       // S01's answers afterwards
        Texts s02;       // S02's, from the first workbook only
    } cases[] = {
        {"same", {"Q1", "Q2"}, true, {"Q1", "Q2"}, {"b1", "b2"}, {"a1", "a2"}},
        {"new question", {"Q1", "Q3", "Q2"}, true, {"Q1", "Q2", "Q3"}, {"b1", "b3", "b2"}, {"a1", "a2", ""}},
        {"reordered", {"Q2", "Q1"}, true, {"Q1", "Q2"}, {"b2", "b1"}, {"a1", "a2"}},
        {"fewer", {"Q2"}, true, {"Q1", "Q2"}, {"s01-q1", "b1"}, {"a1", "a2"}},
        {"repeated heading",
         {"Q1", "Q1"},
         true,
         {"Q1", "Q2", "Q1"},
         {"b1", "s01-q2", "b2"},
         {"a1", "a2", ""}},
        {"start over", {"Q3"}, false, {"Q3"}, {"b1"}, {""}},
    };
    for (const auto& c : cases) {
        LoadRosterOf({"S01", "S02", "S03"});
        Merge(FormsSheet({"Q1", "Q2"}, {{"S01", "s01-q1", "s01-q2"}, {"S02", "a1", "a2"}}), "first.xlsx");
        std::vector<std::string> response{"S01"};
        for (size_t j = 0; j < c.questions.size(); ++j) response.push_back("b" + std::to_string(j + 1));
        frontEnd.Answers = {c.add ? QuestionAnswer::Yes : QuestionAnswer::No};
        Merge(FormsSheet(c.questions, {response}), "second.xlsx");
        Texts headings, s01, s02;
        for (int col = 5; col < session.Members.ColCount(); ++col) {
            headings.push_back(Cell(session.Pending, col, 0));
            EXPECT_EQ(Cell(session.Members, col, 0), headings.back()) << c.name;
            s01.push_back(Cell(session.Members, col, 1));
            s02.push_back(Cell(session.Members, col, 2));
        }
        EXPECT_EQ(headings, c.headings) << c.name;
        EXPECT_EQ(s01, c.s01) << c.name;
        EXPECT_EQ(s02, c.s02) << c.name;
        EXPECT_EQ(session.Sources.size(), c.add ? 2u : 1u) << c.name;
    }
}

TEST_F(ResponseMerging, LastPendingMemberLeavesAndAStartOverBringsAllBack) {
    Merge(FormsSheet({}, {{"S01"}, {"S02"}, {"S03"}, {"S04"}, {"S05"}}));
    EXPECT_EQ(session.Pending.RowCount(), 1);
    EXPECT_EQ(Row(session.Pending, 0), (Texts{"回答", "id", "クラス", "出席番号", "学生氏名"}));
    frontEnd.Answers = {QuestionAnswer::No};
    Merge(FormsSheet({}, {{"S04"}}));
    EXPECT_EQ(Ids(session.Pending), (Texts{"S01", "S02", "S03", "S05"}));
    EXPECT_EQ(Row(session.Pending, 4), (Texts{"", "S05", "1A", "5", "氏名5"}));
}

// A count that is not an integer ends the merge at that response, after the
// reader is closed, the busy label hidden and the grids laid out.
TEST_F(ResponseMerging, NonIntegerCountEndsTheMergeAfterCleanUp) {
    session.Members.SetCell(3, 0, u"多数");
    try {
        Merge(FormsSheet({"Q1"}, {{"S01", "a"}, {"S03", "b"}, {"S02", "c"}}));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "'多数' は整数ではありません");
    }
    EXPECT_EQ(frontEnd.Take(), Opened());
    EXPECT_FALSE(frontEnd.Busy);
    EXPECT_EQ(session.State, DataState::ResponsesMerged);
    EXPECT_EQ(Counts(), (Texts{"1", "", "多数", "", ""}));
    EXPECT_EQ(Cell(session.Members, 5, 3), "");
    EXPECT_EQ(Ids(session.Pending), (Texts{"S02", "S03", "S04", "S05"}));
}

TEST_F(ResponseMerging, RefusedWithoutRosterOrExcelExtension) {
    TallySession fresh;
    fresh.Reset(Language::Japanese);
    const std::string forms = WriteXlsx("forms.xlsx", {FormsSheet({"Q1"}, {{"S01", "a"}})});
    EXPECT_EQ(MergeResponses(fresh, forms, frontEnd).Status, IntakeStatus::Declined);
    EXPECT_EQ(frontEnd.Take(), (Texts{"ask ok 事前に名簿を読み込んでください。"}));
    EXPECT_EQ(Row(fresh.Members, 0), (Texts{"回答", "id", "クラス", "出席番号", "学生氏名"}));

    EXPECT_EQ(MergeResponses(session, FixtureDir() + "/forms.xlsm", frontEnd).Status, IntakeStatus::Refused);
    EXPECT_EQ(frontEnd.Take(), (Texts{"message Excelファイルを指定してください。"}));
    EXPECT_EQ(Counts(), Texts(5));
}

// A workbook without a sheet "Form1" is merged from its active sheet.
TEST_F(ResponseMerging, WithoutForm1TheActiveSheetIsMerged) {
    FixtureSheet first = FormsSheet({"Q1"}, {{"S01", "a"}});
    FixtureSheet active = FormsSheet({"Q1"}, {{"S02", "b"}});
    first.Name = "Sheet1";
    active.Name = "Responses";
    MergeResponses(session, WriteXlsx("no-form1.xlsx", {first, active}, 1), frontEnd);
    EXPECT_EQ(Counts(), (Texts{"", "1", "", "", ""}));
}

}  // namespace
}  // namespace quillmere::test
