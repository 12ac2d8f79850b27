/*
 * Runs LoadRoster on small workbooks and delimited text files and compares what it leaves in the
 * session, above all the Members and Pending tables, with rows written out by hand. The front end
 * stands between the two: it records events and replies to questions from Answers, so a reply has
 * to be queued before the load that asks. Take() hands out the events recorded so far and starts
 * over, which is why tests call it to drop those of their setup. Some tests merge responses as
 * well, because a load behaves differently once answers are in the session.
 */
#include "SessionFixture.h"
#include "core/export/CsvExport.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"

namespace quillmere::test {
namespace {

using RosterLoading = SessionFixture;

// Column 0 of both tables is the count column, so a sheet column lies one further right in the
// table: four sheet columns give a ColCount of 5, and the ids stand in column 1.
TEST_F(RosterLoading, FillsBothTablesBehindAnEmptyCountColumn) {
    const std::string path = WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02", "S03"})});
    const IntakeResult result = LoadRoster(session, path, frontEnd);

    EXPECT_EQ(result.Status, IntakeStatus::Read);
    EXPECT_EQ(frontEnd.Take(), Opened());
    EXPECT_EQ(session.State, DataState::RosterLoaded);
    // The heading row counts as a row here: three members give 4. The column count is the sheet's
    // own, without the count column.
    EXPECT_EQ(session.RosterRowCount, 4);
    EXPECT_EQ(session.RosterColCount, 4);
    for (const TallyTable* table : {&session.Members, &session.Pending}) {
        EXPECT_EQ(table->RowCount(), 4);
        EXPECT_EQ(table->ColCount(), 5);
        EXPECT_EQ(Row(*table, 0), (std::vector<std::string>{"回答", "id", "クラス", "出席番号", "学生氏名"}));
        EXPECT_EQ(Row(*table, 2), (std::vector<std::string>{"", "S02", "1A", "2", "氏名2"}));
        EXPECT_EQ(Ids(*table), (std::vector<std::string>{"S01", "S02", "S03"}));
    }
}

// Where the used range lies on the sheet does not matter.
TEST_F(RosterLoading, UsedRangeAwayFromA1LoadsAsFromA1) {
    FixtureSheet sheet = RosterSheet({"S01", "", "S03"});  // an empty line inside
    // The sheet's first cell now lies at C3. Row and column numbers below count from there, not
    // from A1.
    sheet.FirstRow = 3;
    sheet.FirstCol = 3;
    LoadRoster(session, WriteXlsx("roster-c3.xlsx", {sheet}), frontEnd);
    EXPECT_EQ(session.Members.RowCount(), 4);
    EXPECT_EQ(Row(session.Members, 0),
              (std::vector<std::string>{"回答", "id", "クラス", "出席番号", "学生氏名"}));
    // A row without an id keeps its place and its other cells, so the rows after it do not move
    // up; the member also stays in Pending with an empty id.
    EXPECT_EQ(Row(session.Members, 2), (std::vector<std::string>{"", "", "1A", "2", "氏名2"}));
    EXPECT_EQ(Ids(session.Pending), (std::vector<std::string>{"S01", "", "S03"}));
}

// A plain list of ids under a heading is a roster of one column; an empty
// sheet is the single cell A1 and loads no member.
TEST_F(RosterLoading, SingleColumnLoadsItsMembersAndAnEmptySheetNone) {
    // The expected rows include the heading and the empty count column. The blank line of the list
    // remains a row of its own, while the empty sheet gives one row, its heading, with an empty
    // text.
    const struct {
        const char* name;
        FixtureSheet sheet;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"single-column.xlsx",
         {"Sheet1", {{"メールアドレス"}, {"a@example.jp"}, {""}, {"c@example.jp"}}},
         {{"回答", "メールアドレス"}, {"", "a@example.jp"}, {"", ""}, {"", "c@example.jp"}}},
        {"empty.xlsx", {"Sheet1", {}}, {{"回答", ""}}},
    };
    for (const auto& c : cases) {
        LoadRoster(session, WriteXlsx(c.name, {c.sheet}), frontEnd);
        EXPECT_EQ(frontEnd.Take(), Opened()) << c.name;
        EXPECT_EQ(session.State, DataState::RosterLoaded);
        EXPECT_EQ(session.RosterColCount, 1);
        for (const TallyTable* table : {&session.Members, &session.Pending}) {
            ASSERT_EQ(table->RowCount(), static_cast<int>(c.rows.size())) << c.name;
            EXPECT_EQ(table->ColCount(), 2) << c.name;
            for (int r = 0; r < table->RowCount(); ++r) EXPECT_EQ(Row(*table, r), c.rows[r]) << c.name;
        }
    }
    // And its members answer: the merge matches the one column.
    LoadRoster(session, WriteXlsx("single-column.xlsx", {cases[0].sheet}), frontEnd);
    MergeResponses(session, WriteXlsx("forms.xlsx", {FormsSheet({"Q1"}, {{"c@example.jp", "はい"}})}),
                   frontEnd);
    EXPECT_EQ(Row(session.Members, 3), (std::vector<std::string>{"1", "c@example.jp", "はい"}));
    EXPECT_EQ(Ids(session.Pending), (std::vector<std::string>{"a@example.jp", ""}));
}

// The limit is held against the rows with the heading, not against the members: 1198 members make
// 1199 rows and load silently, 1199 make 1200 and bring the question. No reply is queued for it,
// and the load goes on all the same.
TEST_F(RosterLoading, WarnsFrom1200RowsAndLoadsThemAll) {
    for (int members : {1198, 1199, 1499}) {
        std::vector<std::string> ids;
        for (int i = 1; i <= members; ++i) ids.push_back("S" + std::to_string(i));
        const std::string name = "roster-" + std::to_string(members + 1) + ".xlsx";
        LoadRoster(session, WriteXlsx(name, {RosterSheet(ids)}), frontEnd);
        const bool warned = members + 1 >= 1200;
        EXPECT_EQ(frontEnd.Take(), warned ? Opened({"ask ok 1200人までしか対応していません。"}) : Opened())
            << name;
        EXPECT_EQ(session.Members.RowCount(), members + 1);
        // The heading is row 0, so the last member stands at the row equal to the number of
        // members; finding it there shows that nothing was cut off at the limit.
        EXPECT_EQ(Cell(session.Members, 1, members), ids.back());
        EXPECT_EQ(Cell(session.Pending, 4, members), "氏名" + std::to_string(members));
    }
}

// An error value is text like any other in a roster: its row and every row
// after it load, the error as the sheet shows it.
TEST_F(RosterLoading, ErrorValuesLoadAsTheirNames) {
    FixtureSheet sheet = RosterSheet({"S01", "S02", "S03", "S04"});
    // Indexes into Rows are those of the sheet, with the heading at 0 and no count column: the
    // cell at [3][3] turns up in row 3, column 4 of the tables.
    sheet.Rows[3][3] = kErrorCell;  // S03's name
    sheet.Rows[4][0] = kErrorCell;  // S04's id
    const IntakeResult result = LoadRoster(session, WriteXlsx("roster-error.xlsx", {sheet}), frontEnd);
    EXPECT_EQ(result.Status, IntakeStatus::Read);
    EXPECT_EQ(session.State, DataState::RosterLoaded);
    for (const TallyTable* table : {&session.Members, &session.Pending}) {
        EXPECT_EQ(table->RowCount(), 5);
        EXPECT_EQ(Ids(*table), (std::vector<std::string>{"S01", "S02", "S03", "#N/A"}));
        EXPECT_EQ(Row(*table, 3), (std::vector<std::string>{"", "S03", "1A", "3", "#N/A"}));
        EXPECT_EQ(Cell(*table, 0, 0), "回答");
    }
}

// Ids that several rows carry are counted once each; empty ids are no ids.
TEST_F(RosterLoading, CountsTheIdsThatSeveralRowsCarry) {
    // In the second case S01 stands in three rows and S02 in two, which makes 2 ids and not the 3
    // surplus rows.
    const struct {
        std::vector<std::string> ids;
        int duplicates;
    } cases[] = {
        {{"S01", "S02", "S03"}, 0},
        {{"S01", "S02", "S01", "S01", "S03", "S02"}, 2},
        {{"", "S01", ""}, 0},
    };
    // The session is kept from case to case, so the 0 expected after the 2 also shows that each
    // load counts afresh.
    for (const auto& c : cases) {
        LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet(c.ids)}), frontEnd);
        EXPECT_EQ(session.DuplicateIds, c.duplicates) << c.ids.size();
    }
}

// A refused name is turned down before any opening is tried, which leaves a message as the only
// event. A file with an accepted name that fails to open goes through the same events as a
// successful load, and reports its failure through ErrorMessage instead.
TEST_F(RosterLoading, RefusedAndUnopenableFilesChangeNothing) {
    LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet({"S01"})}), frontEnd);
    frontEnd.Take();
    // The name passes as a workbook's but the content is plain text, so the failure comes from
    // reading the file and not from its extension.
    const std::string notWorkbook = FixtureDir() + "/not-a-workbook.xlsx";
    FILE* file = std::fopen(notWorkbook.c_str(), "w");
    std::fputs("id,name\n", file);
    std::fclose(file);
    const struct {
        std::string path;
        IntakeStatus status;
        std::vector<std::string> events;
    } cases[] = {
        {FixtureDir() + "/roster.xlsx.bak",
         IntakeStatus::Refused,
         {"message Excelファイルを指定してください。"}},
        {FixtureDir() + "/roster.XLSX", IntakeStatus::DidNotOpen, Opened()},  // any case is taken
        {FixtureDir() + "/roster.CSV", IntakeStatus::DidNotOpen, Opened()},
        {FixtureDir() + "/roster.ods", IntakeStatus::Refused, {"message Excelファイルを指定してください。"}},
        {FixtureDir() + "/missing.xlsx", IntakeStatus::DidNotOpen, Opened()},
        {FixtureDir() + "/missing.csv", IntakeStatus::DidNotOpen, Opened()},
        {notWorkbook, IntakeStatus::DidNotOpen, Opened()},
    };
    for (const auto& c : cases) {
        const IntakeResult result = LoadRoster(session, c.path, frontEnd);
        EXPECT_EQ(result.Status, c.status) << c.path;
        EXPECT_EQ(result.ErrorMessage.empty(), c.status != IntakeStatus::DidNotOpen) << c.path;
        EXPECT_EQ(frontEnd.Take(), c.events) << c.path;
        // The roster loaded at the start must survive every case, since the session is never reset
        // in between.
        EXPECT_EQ(Ids(session.Members), std::vector<std::string>{"S01"});
        EXPECT_EQ(session.Members.ColCount(), 5);
    }
}

// A roster from CSV, in each encoding and separator, loads as the same
// sheet in a workbook does.
TEST_F(RosterLoading, CsvRostersLoadAsWorkbooksDo) {
    LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02"})}), frontEnd);
    // The workbook's table, written out as CSV text, is the yardstick: it covers headings, count
    // column and all cells in one comparison.
    const std::string expected = Utf8FromUtf16(BuildCsvText(session.Members));
    const std::string utf8 = "id,クラス,出席番号,学生氏名\r\nS01,1A,1,氏名1\r\nS02,1A,2,氏名2\r\n";
    const struct {
        const char* name;
        // The byte order mark must not become part of the first heading, the CP932 bytes carry no
        // sign of their encoding, and the last case differs in both separator and line ends.
        std::string bytes;
    } cases[] = {
        {"roster.csv", utf8},
        {"roster-bom.csv", "\xEF\xBB\xBF" + utf8},
        {"roster-cp932.csv", EncodeCsv(Utf16FromUtf8(utf8), CsvEncoding::Cp932)},
        {"roster.tsv", "id\tクラス\t出席番号\t学生氏名\nS01\t1A\t1\t氏名1\nS02\t1A\t2\t氏名2\n"},
    };
    for (const auto& c : cases) {
        // Starting from an empty session keeps the comparison honest: a load that did nothing
        // would otherwise pass on the rows of the case before.
        session = TallySession();
        session.Reset(Language::Japanese);
        frontEnd.Take();
        EXPECT_EQ(LoadRoster(session, WriteFixtureFile(c.name, c.bytes), frontEnd).Status, IntakeStatus::Read)
            << c.name;
        EXPECT_EQ(frontEnd.Take(), Opened()) << c.name;
        EXPECT_EQ(Utf8FromUtf16(BuildCsvText(session.Members)), expected) << c.name;
        EXPECT_EQ(Ids(session.Pending), (std::vector<std::string>{"S01", "S02"})) << c.name;
    }
}

// After a merge, a new roster first asks; Cancel keeps counts and answers.
TEST_F(RosterLoading, AfterResponsesAsksAndCancelKeepsEverything) {
    LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02"})}), frontEnd);
    MergeResponses(session, WriteXlsx("forms.xlsx", {FormsSheet({"Q1"}, {{"S01", "yes"}})}), frontEnd);
    const std::string other = WriteXlsx("other.xlsx", {RosterSheet({"T01", "T02", "T03"})});
    frontEnd.Take();

    // The session holds merged responses, which is what brings the question; loading over a mere
    // roster, as other tests here do, asks nothing.
    frontEnd.Answers = {QuestionAnswer::Cancel};
    EXPECT_EQ(LoadRoster(session, other, frontEnd).Status, IntakeStatus::Declined);
    EXPECT_EQ(frontEnd.Take(),
              (std::vector<std::string>{"ask ok-cancel 現在のデータはクリアされます。よろしいですか？"}));
    EXPECT_EQ(Row(session.Members, 1), (std::vector<std::string>{"1", "S01", "1A", "1", "氏名1", "yes"}));
    EXPECT_EQ(Ids(session.Pending), std::vector<std::string>{"S02"});
    // The state has to stay at ResponsesMerged, otherwise the next load would clear the answers
    // without asking.
    EXPECT_EQ(session.State, DataState::ResponsesMerged);

    frontEnd.Answers = {QuestionAnswer::Ok};
    LoadRoster(session, other, frontEnd);
    EXPECT_EQ(frontEnd.Take(),
              (std::vector<std::string>{"ask ok-cancel 現在のデータはクリアされます。よろしいですか？",
                                        "busy", "idle", "layout"}));
    EXPECT_EQ(session.State, DataState::RosterLoaded);
    // The answer column Q1 went with the old roster: six columns are back to the count column and
    // the roster's four.
    EXPECT_EQ(session.Members.ColCount(), 5);
    EXPECT_EQ(Ids(session.Pending), (std::vector<std::string>{"T01", "T02", "T03"}));
}

// Nothing of an earlier roster or its merges stays in the store, also beyond
// row 1200 and right of the columns in view.
TEST_F(RosterLoading, EmptiesTheWholeStoreBeforeALoad) {
    // The first roster is the longer one, so rows 1251 to 1300 are filled by it alone and anything
    // found there later is a leftover.
    std::vector<std::string> many, few;
    for (int i = 1; i <= 1300; ++i) many.push_back("S" + std::to_string(i));
    for (int i = 1; i <= 1250; ++i) few.push_back("T" + std::to_string(i));
    LoadRoster(session, WriteXlsx("many.xlsx", {RosterSheet(many)}), frontEnd);
    MergeResponses(session,
                   WriteXlsx("wide.xlsx", {FormsSheet({"Q1", "Q2", "Q3"}, {{"S1299", "a", "b", "c"}})}),
                   frontEnd);
    // Checks the setup: the answers do lie beyond row 1200 and in columns 5 to 7, right of the
    // roster. Without them the rest would prove nothing.
    ASSERT_EQ(Cell(session.Members, 7, 1299), "c");

    frontEnd.Answers = {QuestionAnswer::Ok};
    LoadRoster(session, WriteXlsx("few.xlsx", {RosterSheet(few)}), frontEnd);
    // An export with headings but no responses widens the tables to 1 + 4 + 3 = 8 columns again,
    // which brings the old answer columns back into view without writing into the member rows.
    MergeResponses(session, WriteXlsx("empty-wide.xlsx", {FormsSheet({"Q1", "Q2", "Q3"}, {})}), frontEnd);
    // The longer row count takes in the rows that only the first roster used, so a text still held
    // there would show up in the comparison.
    session.Members.SetRowCount(1400);
    session.Pending.SetRowCount(1400);
    for (const TallyTable* table : {&session.Members, &session.Pending}) {
        for (int r = 1; r < 1400; ++r) {
            // Rows up to 1250 hold the new roster with an empty count and three empty answers;
            // those after it hold eight empty cells. Row 1299, where the old answers stood, is
            // among the latter.
            const std::vector<std::string> expected =
                r <= 1250 ? std::vector<std::string>{"",
                                                     "T" + std::to_string(r),
                                                     "1A",
                                                     std::to_string(r),
                                                     "氏名" + std::to_string(r),
                                                     "",
                                                     "",
                                                     ""}
                          : std::vector<std::string>(8);
            ASSERT_EQ(Row(*table, r), expected) << r;
        }
    }
}

}  // namespace
}  // namespace quillmere::test
