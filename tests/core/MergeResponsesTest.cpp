#include <stdexcept>

#include "SessionFixture.h"
#include "core/LoadRoster.h"
#include "core/MergeResponses.h"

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
// members with one id: the first gets everything, and each response takes
// one of their pending rows.
TEST_F(ResponseMerging, DuplicateKeysAndDuplicateIds) {
    LoadRosterOf({"S01", "S02", "S01", "S03"});
    Merge(FormsSheet({"Q1"}, {{"S02", "early"}, {"S01", "a"}, {"S02", "late"}, {"S01", "b"}}));
    EXPECT_EQ(Counts(), (Texts{"2", "2", "", ""}));
    EXPECT_EQ(Cell(session.Members, 5, 2), "late");
    EXPECT_EQ(Cell(session.Members, 5, 1), "b");
    EXPECT_EQ(Cell(session.Members, 5, 3), "");
    EXPECT_EQ(Ids(session.Pending), (Texts{"S03"}));
    EXPECT_EQ(Cell(session.Pending, 3, 1), "4");  // S03's own row, whole
}

// Empty keys (also empty lines of the sheet) match the first member without
// an id; the sheet's heading row is a response like any other.
TEST_F(ResponseMerging, EmptyKeysAndTheHeadingRowMatchLikeAnyKey) {
    LoadRosterOf({"S01", "", "学籍番号", ""});
    FixtureSheet sheet = FormsSheet({"Q1"}, {{"", "x"}, {"S01", "y"}});
    sheet.Rows.push_back({});  // an empty line inside the used range
    sheet.Rows.push_back({"9:00", "9:05", "S09", "", "z"});
    Merge(sheet);
    EXPECT_EQ(Counts(), (Texts{"1", "2", "1", ""}));
    EXPECT_EQ(Cell(session.Members, 5, 2), "");  // the empty line's answer came last
    EXPECT_EQ(Cell(session.Members, 5, 3), "Q1");
    // Each empty key took one pending row without an id.
    EXPECT_EQ(session.Pending.RowCount(), 1);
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

// count 4: no answer columns; fewer: roster columns leave the view but stay
// in the store, and matching still reads the id column.
TEST_F(ResponseMerging, NarrowExportsNarrowTheTables) {
    const struct {
        FixtureSheet sheet;
        int colCount;
    } cases[] = {
        {{"Form1", {{"開始時刻", "完了時刻", "学籍番号", "名前"}, {"9:00", "9:05", "S02"}}}, 5},
        {{"Form1", {{"開始時刻", "完了時刻", "学籍番号"}, {"9:00", "9:05", "S02"}}}, 4},
        {{"Form1", {{"開始時刻", "完了時刻"}, {"9:00", "9:05"}}}, 3},
    };
    for (const auto& c : cases) {
        frontEnd.Answers = {QuestionAnswer::Yes};
        Merge(c.sheet);
        EXPECT_EQ(session.Members.ColCount(), c.colCount);
        EXPECT_EQ(session.Pending.ColCount(), c.colCount);
    }
    EXPECT_EQ(Counts(), (Texts{"", "2", "", "", ""}));
    EXPECT_EQ(Cell(session.Members, 4, 2), "氏名2");
    EXPECT_EQ(Cell(session.Pending, 4, 1), "氏名1");

    // With count + RosterColCount at most 4, ColCount is 1.
    frontEnd.Answers = {QuestionAnswer::Ok};
    LoadRoster(session, WriteXlsx("one-column.xlsx", {FixtureSheet{"Sheet1", {{"id"}, {"S01"}}}}), frontEnd);
    Merge(FixtureSheet{"Form1", {{"a", "b", "c"}}});
    EXPECT_EQ(session.Members.ColCount(), 1);
    EXPECT_EQ(session.Pending.ColCount(), 1);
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

// Starting over, then a workbook that does not open: the start-over stays.
TEST_F(ResponseMerging, StartOverStaysWhenTheWorkbookDoesNotOpen) {
    Merge(FormsSheet({"Q1"}, {{"S01", "a"}, {"S02", "b"}}));
    frontEnd.Take();
    frontEnd.Answers = {QuestionAnswer::No};
    const IntakeResult result = MergeResponses(session, FixtureDir() + "/missing.xlsx", frontEnd);
    EXPECT_EQ(result.Status, IntakeStatus::DidNotOpen);
    EXPECT_FALSE(result.ErrorMessage.empty());
    EXPECT_EQ(frontEnd.Take(),
              Texts({"ask yes-no 既にあるデータに追加しますか？", "busy", "idle", "layout"}));
    EXPECT_EQ(Counts(), Texts(5));
    EXPECT_EQ(Cell(session.Members, 5, 1), "");
    EXPECT_EQ(Ids(session.Pending), (Texts{"S01", "S02", "S03", "S04", "S05"}));
    EXPECT_EQ(session.State, DataState::ResponsesMerged);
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
    session.Members.SetCells(0, 3, u"多数");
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
    fresh.Reset();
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
