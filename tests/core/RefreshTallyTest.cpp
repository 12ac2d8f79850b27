#include <filesystem>

#include "SessionFixture.h"
#include "core/export/CsvExport.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/intake/RefreshTally.h"

namespace quillmere::test {
namespace {

using Texts = std::vector<std::string>;

class TallyRefresh : public SessionFixture {
protected:
    // Both tables, the state and the unmatched list, as text.
    static std::string Everything(const TallySession& s) {
        std::string all = Utf8FromUtf16(BuildCsvText(s.Members) + BuildCsvText(s.Pending));
        all += "state " + std::to_string(static_cast<int>(s.State));
        for (const UnmatchedResponse& u : s.Unmatched)
            all += "|" + Utf8FromUtf16(u.FileName + u"," + u.Key) + "," + std::to_string(u.SheetRow);
        return all;
    }

    // A session built from the files as they are now, by a roster load and
    // the merges of a user who adds every workbook.
    static std::string FreshTally(const std::string& roster, const std::vector<std::string>& forms,
                                  const std::string& table = {}) {
        TallySession fresh;
        fresh.Reset(Language::Japanese);
        ScriptedFrontEnd adding;
        LoadRoster(fresh, roster, adding);
        for (const std::string& path : forms) {
            adding.Answers.push_back(QuestionAnswer::Yes);
            MergeResponses(fresh, path, adding);
        }
        if (!table.empty()) {
            adding.Answers.push_back(QuestionAnswer::Yes);
            adding.KeyColumns.push_back(u"C");
            MergeAnyLayoutResponses(fresh, table, adding);
        }
        return Everything(fresh);
    }
};

// The teacher downloads the export again into the same file: the refresh
// gives exactly what a fresh load and merge of today's files gives, without
// a question, and an any-layout table keeps the key column chosen for it.
TEST_F(TallyRefresh, RebuildsFromTodaysFilesAsAFreshLoadWould) {
    const std::string roster = WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02", "S03", "S04"})});
    const std::string forms = WriteXlsx("forms.xlsx", {FormsSheet({"Q1"}, {{"S01", "a"}, {"X9", "x"}})});
    const std::string other = WriteXlsx("other.xlsx", {FormsSheet({"Q2"}, {{"S02", "b"}})});
    // The key in C: the proposed column would be B, which holds ids too.
    const std::string table =
        WriteFixtureFile("table.csv", "時刻,代理,学籍番号,感想\n1,S01,S03,good\n2,S02,S04,fine\n");
    LoadRoster(session, roster, frontEnd);
    MergeResponses(session, forms, frontEnd);
    frontEnd.Answers = {QuestionAnswer::Yes, QuestionAnswer::Yes};
    MergeResponses(session, other, frontEnd);
    frontEnd.KeyColumns = {u"C"};
    MergeAnyLayoutResponses(session, table, frontEnd);
    frontEnd.Take();

    WriteXlsx("forms.xlsx",
              {FormsSheet({"Q1", "Q3"}, {{"S01", "a", "c"}, {"X9", "x", ""}, {"S04", "d", "e"}})});
    const RefreshResult result = RefreshTally(session, frontEnd, {});
    EXPECT_EQ(result.Roster.Status, IntakeStatus::Read);
    EXPECT_TRUE(result.Skipped.empty());
    for (const std::string& event : frontEnd.Take())
        EXPECT_EQ(event.rfind("ask", 0), std::string::npos) << event;
    EXPECT_EQ(Everything(session), FreshTally(roster, {forms, other}, table));
    EXPECT_EQ(session.Sources.size(), 3u);
    EXPECT_EQ(session.Members.Cell(4, 0), u"2");  // S04: today's forms and the table
}

// A source gone is skipped and named; the others go in. A roster gone
// leaves the tally exactly as it was.
TEST_F(TallyRefresh, SkipsAMissingSourceAndKeepsAllWithoutItsRoster) {
    const std::string roster = WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02"})});
    const std::string first = WriteXlsx("first.xlsx", {FormsSheet({"Q1"}, {{"S01", "a"}})});
    const std::string second = WriteXlsx("second.xlsx", {FormsSheet({"Q1"}, {{"S02", "b"}})});
    LoadRoster(session, roster, frontEnd);
    MergeResponses(session, first, frontEnd);
    frontEnd.Answers = {QuestionAnswer::Yes};
    MergeResponses(session, second, frontEnd);

    std::filesystem::remove(first);
    const RefreshResult result = RefreshTally(session, frontEnd, {});
    ASSERT_EQ(result.Skipped.size(), 1u);
    EXPECT_EQ(result.Skipped[0].first.Path, first);
    EXPECT_EQ(result.Skipped[0].second.Status, IntakeStatus::DidNotOpen);
    EXPECT_EQ(Everything(session), FreshTally(roster, {second}));
    EXPECT_EQ(session.Sources.size(), 2u);  // tried again next time

    const std::string before = Everything(session);
    std::filesystem::remove(roster);
    EXPECT_EQ(RefreshTally(session, frontEnd, {}).Roster.Status, IntakeStatus::DidNotOpen);
    EXPECT_EQ(Everything(session), before);
}

}  // namespace
}  // namespace quillmere::test
