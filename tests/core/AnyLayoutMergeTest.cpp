#include "SessionFixture.h"
#include "core/export/CsvExport.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/keys/KeyColumnChoice.h"

namespace quillmere::test {
namespace {

using Texts = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

// The rows as CSV text, fields quoted where they need it, CR LF line ends.
std::string CsvText(const Rows& rows, char separator = ',') {
    std::string text;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += separator;
            const std::string& field = row[c];
            if (field.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) {
                text += field;
                continue;
            }
            text += '"';
            for (char ch : field) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

// A session with the roster S01 .. S05 loaded (RosterColCount 4).
class AnyLayoutMerging : public SessionFixture {
protected:
    void SetUp() override { LoadRosterOf({"S01", "S02", "S03", "S04", "S05"}); }

    // A new session with this roster.
    void LoadRosterOf(const Texts& ids) {
        session = TallySession();
        session.Reset(Language::Japanese);
        LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet(ids)}), frontEnd);
        frontEnd.Take();
    }

    IntakeResult Merge(const std::string& path) { return MergeAnyLayoutResponses(session, path, frontEnd); }

    Texts Counts() const {
        Texts counts;
        for (int r = 1; r < session.Members.RowCount(); ++r) counts.push_back(Cell(session.Members, 0, r));
        return counts;
    }
    // The answer columns: headings from the pending table, answers of a member.
    Texts AnswerHeadings() const { return Tail(Row(session.Pending, 0)); }
    Texts Answers(int row) const { return Tail(Row(session.Members, row)); }
    static Texts Tail(const Texts& row) { return Texts(row.begin() + 5, row.end()); }

    // Everything a command may change, to compare before and after.
    std::string Everything() const {
        return Utf8FromUtf16(BuildCsvText(session.Members) + BuildCsvText(session.Pending)) +
               std::to_string(static_cast<int>(session.State)) + std::to_string(session.Unmatched.size());
    }
};

// Each layout is read as .xlsx and as CSV: S02 and S04 answered, X9 is no
// member; the key column is proposed by its matches and the answers are
// every other column in order.
TEST_F(AnyLayoutMerging, FindsTheKeyColumnInEveryLayout) {
    Rows keyInZ(3);
    for (int c = 0; c < 25; ++c) {
        keyInZ[0].push_back("Q" + std::to_string(c + 1));
        keyInZ[1].push_back("a" + std::to_string(c + 1));
        keyInZ[2].push_back("b" + std::to_string(c + 1));
    }
    keyInZ[0].push_back("ID");
    keyInZ[1].push_back("S02");
    keyInZ[2].push_back("S04");
    Texts zAnswers(keyInZ[1].begin(), keyInZ[1].end() - 1);

    const struct {
        const char* name;
        Rows rows;
        const char* key;  // the proposed column
        Texts headings;   // of the answer columns
        Texts s02;        // S02's answers
    } cases[] = {
        {"key-in-a",
         {{"学籍番号", "出席", "感想"},
          {"S02", "はい", "楽しかった"},
          {"X9", "いいえ", ""},
          {"S04", "はい", "また"}},
         "A",
         {"出席", "感想"},
         {"はい", "楽しかった"}},
        {"timestamp-then-email",
         {{"Timestamp", "Email Address", "Will you come?"},
          {"2024/04/01 9:00:00", "S04", "Yes"},
          {"2024/04/01 9:05:00", "S02", "No"},
          {"2024/04/01 9:06:00", "X9", "Yes"}},
         "B",
         {"Timestamp", "Will you come?"},
         {"2024/04/01 9:05:00", "No"}},
        {"empty-column-before-the-key",
         {{"開始時刻", "", "メール", "Q1"},
          {"9:00", "", "S02", "x"},
          {"9:01", "", "S04", "y"},
          {"9:02", "", "X9", "z"}},
         "C",
         {"開始時刻", "", "Q1"},
         {"9:00", "", "x"}},
        {"key-in-z", keyInZ, "Z", Texts(keyInZ[0].begin(), keyInZ[0].end() - 1), zAnswers},
    };
    for (const auto& c : cases) {
        for (const bool csv : {false, true}) {
            const std::string name = std::string(c.name) + (csv ? ".csv" : ".xlsx");
            LoadRosterOf({"S01", "S02", "S03", "S04", "S05"});
            const std::string path = csv ? WriteFixtureFile(name, CsvText(c.rows))
                                         : WriteXlsx(name, {FixtureSheet{"回答", c.rows}});
            EXPECT_EQ(Merge(path).Status, IntakeStatus::Read) << name;
            const Texts events = frontEnd.Take();
            ASSERT_EQ(events.size(), 4u) << name;
            EXPECT_EQ(events[1].rfind(std::string("choose ") + c.key + " of A:", 0), 0u) << name << events[1];
            EXPECT_EQ(session.Members.ColCount(), 5 + static_cast<int>(c.rows[0].size()) - 1) << name;
            EXPECT_EQ(AnswerHeadings(), c.headings) << name;
            EXPECT_EQ(Answers(2), c.s02) << name;
            EXPECT_EQ(Counts(), (Texts{"", "1", "", "1", ""})) << name;
            EXPECT_EQ(Ids(session.Pending), (Texts{"S01", "S03", "S05"})) << name;
            EXPECT_EQ(session.State, DataState::ResponsesMerged);
        }
    }
}

// One export in the encodings a CSV arrives in; answers keep their quoted
// line breaks and doubled quotes.
TEST_F(AnyLayoutMerging, ReadsCsvInUtf8WithOrWithoutMarkAndInCp932) {
    const Rows rows{{"回答日時", "メールアドレス", "ご意見"},
                    {"2024/04/01", "S03", "一行目\r\n二行目"},
                    {"2024/04/02", "S01", "言った \"はい\""}};
    const std::string utf8 = CsvText(rows);
    const std::string cp932 = EncodeCsv(Utf16FromUtf8(utf8), CsvEncoding::Cp932);
    ASSERT_NE(cp932, utf8);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf8.csv", utf8},
        {"utf8-bom.csv", "\xEF\xBB\xBF" + utf8},
        {"cp932.csv", cp932},
        {"tabs.tsv", CsvText(rows, '\t')},
    };
    for (const auto& c : cases) {
        LoadRosterOf({"S01", "S02", "S03", "S04", "S05"});
        EXPECT_EQ(Merge(WriteFixtureFile(c.name, c.bytes)).Status, IntakeStatus::Read) << c.name;
        EXPECT_EQ(AnswerHeadings(), (Texts{"回答日時", "ご意見"})) << c.name;
        EXPECT_EQ(Answers(3), (Texts{"2024/04/01", "一行目\r\n二行目"})) << c.name;
        EXPECT_EQ(Answers(1), (Texts{"2024/04/02", "言った \"はい\""})) << c.name;
        EXPECT_EQ(Counts(), (Texts{"1", "", "1", "", ""})) << c.name;
    }
}

// Two columns with as many matches: the leftmost. Empty cells never count
// for the choice, and in the merge an empty key matches nobody, not even a
// roster line without an id.
TEST_F(AnyLayoutMerging, TiesGoToTheLeftmostColumn) {
    LoadRosterOf({"S01", "", "S03"});
    const Rows rows{{"空", "a", "b"}, {"", "S01", "S03"}, {"", "S03", "x"}, {"", "", "S01"}};
    Merge(WriteFixtureFile("tie.csv", CsvText(rows)));
    EXPECT_EQ(frontEnd.Take()[1], "choose B of A:0 B:2 C:2");
    EXPECT_EQ(Counts(), (Texts{"1", "", "1"}));
    EXPECT_EQ(Ids(session.Pending), (Texts{""}));
}

// Nothing matches: a message, no question, no change.
TEST_F(AnyLayoutMerging, NoMatchingColumnSaysSoAndChangesNothing) {
    MergeResponses(session, WriteXlsx("forms.xlsx", {FormsSheet({"Q1"}, {{"S01", "a"}, {"X1", "b"}})}),
                   frontEnd);
    frontEnd.Take();
    const std::string before = Everything();
    const Rows rows{{"S01", "name"}, {"s01", "x"}, {"", ""}, {"T02", "S 02"}};  // S01 only as a heading
    EXPECT_EQ(Merge(WriteFixtureFile("nobody.csv", CsvText(rows))).Status, IntakeStatus::Declined);
    EXPECT_EQ(frontEnd.Take(), Opened({"message 名簿のIDと一致する列がありません。"}));
    EXPECT_EQ(Everything(), before);
}

// The front end may pick another column, by letters or heading, or cancel;
// only then, after an earlier merge, comes the question.
TEST_F(AnyLayoutMerging, TheFrontEndPicksTheColumnBeforeTheQuestion) {
    MergeResponses(session, WriteXlsx("forms.xlsx", {FormsSheet({"Q1"}, {{"S05", "a"}})}), frontEnd);
    frontEnd.Take();
    const std::string before = Everything();
    const Rows rows{{"出席番号", "メール", "代理"}, {"S01", "S02", "S03"}, {"S02", "S04", "x"}};
    const std::string path = WriteFixtureFile("pick.csv", CsvText(rows));

    frontEnd.KeyColumns = {std::nullopt};
    EXPECT_EQ(Merge(path).Status, IntakeStatus::Declined);
    EXPECT_EQ(frontEnd.Take(), Opened({"choose A of A:2 B:2 C:1"}));
    EXPECT_EQ(Everything(), before);

    frontEnd.KeyColumns = {u"代理"};
    frontEnd.Answers = {QuestionAnswer::No};
    EXPECT_EQ(Merge(path).Status, IntakeStatus::Read);
    EXPECT_EQ(frontEnd.Take(),
              Opened({"choose A of A:2 B:2 C:1", "ask yes-no 既にあるデータに追加しますか？"}));
    EXPECT_EQ(Counts(), (Texts{"", "", "1", "", ""}));  // started over: S05's response is gone
    EXPECT_EQ(AnswerHeadings(), (Texts{"出席番号", "メール"}));
    EXPECT_EQ(Answers(3), (Texts{"S01", "S02"}));

    // Adding with another key column: 出席番号 keeps its column, 代理 is a new
    // question at the right end, and S03's answer to メール stays.
    frontEnd.KeyColumns = {u"b"};
    frontEnd.Answers = {QuestionAnswer::Yes};
    Merge(path);
    frontEnd.Take();
    EXPECT_EQ(Counts(), (Texts{"", "1", "1", "1", ""}));
    EXPECT_EQ(AnswerHeadings(), (Texts{"出席番号", "メール", "代理"}));
    EXPECT_EQ(Answers(2), (Texts{"S01", "", "S03"}));
    EXPECT_EQ(Answers(3), (Texts{"S01", "S02", ""}));
    // x in the column of 代理 matched nobody, and stays listed on adding.
    ASSERT_EQ(session.Unmatched.size(), 1u);
    EXPECT_EQ(session.Unmatched[0].Key, u"x");
    EXPECT_EQ(session.Unmatched[0].FileName, u"pick.csv");
}

// Row numbers are the sheet's, wherever the used range starts; the heading
// row is never a response.
TEST_F(AnyLayoutMerging, UsedRangeAwayFromA1) {
    FixtureSheet sheet{"Sheet1", {{"ID", "Q1"}, {"S02", "a"}, {"s03", "b"}, {"", "c"}, {"S03", "d"}}, 3, 2};
    MergeAnyLayoutResponses(session, WriteXlsx("c3.xlsx", {sheet}), frontEnd, {}, u"回答.xlsx");
    EXPECT_EQ(frontEnd.Take()[1], "choose B of B:2 C:0");
    EXPECT_EQ(Counts(), (Texts{"", "1", "1", "", ""}));
    EXPECT_EQ(AnswerHeadings(), Texts{"Q1"});
    ASSERT_EQ(session.Unmatched.size(), 1u);
    EXPECT_EQ(session.Unmatched[0].SheetRow, 5);
    EXPECT_EQ(session.Unmatched[0].Suggestion, u"S03");
    EXPECT_EQ(session.Unmatched[0].FileName, u"回答.xlsx");
}

TEST_F(AnyLayoutMerging, RefusedByNameAndWithoutRoster) {
    for (const char* name : {"/answers.xlsx.bak", "/answers.ods"}) {
        EXPECT_EQ(Merge(FixtureDir() + name).Status, IntakeStatus::Refused) << name;
        EXPECT_EQ(frontEnd.Take(), Texts{"message Excelファイルを指定してください。"});
    }
    EXPECT_EQ(Merge(FixtureDir() + "/missing.txt").Status, IntakeStatus::DidNotOpen);
    EXPECT_EQ(frontEnd.Take(), Opened());

    TallySession fresh;
    fresh.Reset(Language::Japanese);
    const std::string path = WriteFixtureFile("a.csv", "id\r\nS01\r\n");
    EXPECT_EQ(MergeAnyLayoutResponses(fresh, path, frontEnd).Status, IntakeStatus::Declined);
    EXPECT_EQ(frontEnd.Take(), Texts{"ask ok 事前に名簿を読み込んでください。"});
}

// A forms export through both commands: the fixed one reads its positions
// as ever, the other finds the key in C and takes every other column.
TEST_F(AnyLayoutMerging, AFormsExportThroughBothCommands) {
    const std::string forms =
        WriteXlsx("forms.xlsx", {FormsSheet({"Q1", "Q2"}, {{"S03", "はい", "3"}, {"x", "", ""}})});
    MergeResponses(session, forms, frontEnd);
    EXPECT_EQ(frontEnd.Take(), Opened());
    EXPECT_EQ(AnswerHeadings(), (Texts{"Q1", "Q2"}));
    EXPECT_EQ(Answers(3), (Texts{"はい", "3"}));

    frontEnd.Answers = {QuestionAnswer::No};
    MergeAnyLayoutResponses(session, forms, frontEnd);
    EXPECT_EQ(frontEnd.Take(),
              Opened({"choose C of A:0 B:0 C:1 D:0 E:0 F:0", "ask yes-no 既にあるデータに追加しますか？"}));
    EXPECT_EQ(AnswerHeadings(), (Texts{"開始時刻", "完了時刻", "名前", "Q1", "Q2"}));
    EXPECT_EQ(Answers(3), (Texts{"9:00", "9:05", "回答者", "はい", "3"}));
    EXPECT_EQ(Counts(), (Texts{"", "", "1", "", ""}));
    ASSERT_EQ(session.Unmatched.size(), 1u);
    EXPECT_EQ(session.Unmatched[0].SheetRow, 3);
}

TEST(KeyColumnChoice, FindsAColumnByLettersThenByHeading) {
    KeyColumnChoice choice;
    choice.Columns = {{2, u"B", u"AB", 0}, {3, u"C", u"メール", 3}, {28, u"AB", u"c", 0}};
    const struct {
        std::u16string text;
        std::optional<int> found;
    } cases[] = {
        {u"C", 1},
        {u"c", 1},  // letters in either case, before a heading "c"
        {u"AB", 2},
        {u"ab", 2},  // letters of a column in the table
        {u"メール", 1},
        {u"B", 0},                   // a heading; letters
        {u"A", std::nullopt},        // a column outside the table, no such heading
        {u"メール ", std::nullopt},  // headings compare exactly
        {u"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FindKeyColumn(choice, c.text), c.found) << Utf8FromUtf16(c.text);
    // A heading that looks like letters of a column outside the table.
    choice.Columns[1].Heading = u"ZZ";
    EXPECT_EQ(FindKeyColumn(choice, u"ZZ"), 1);
}

TEST(KeyColumnChoice, DescribesAColumnByLettersHeadingAndMatches) {
    const struct {
        KeyColumnCandidate column;
        std::u16string text;
    } cases[] = {
        {{2, u"B", u"メールアドレス", 8}, u"B「メールアドレス」 名簿のIDと一致 8 件"},
        {{28, u"AB", u"", 0}, u"AB「」 名簿のIDと一致 0 件"},
        {{3, u"C", u"ID", 12345}, u"C「ID」 名簿のIDと一致 12345 件"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeKeyColumn(c.column, Language::Japanese), c.text) << Utf8FromUtf16(c.text);
}

}  // namespace
}  // namespace quillmere::test
