/*
 * Checks that user-facing texts follow the language asked for, first in the message functions,
 * then in the tables built from them, and last in the commands. EveryText collects the same texts
 * in the same order for either language, so the two lists can be compared index by index. The
 * command tests set the language on the front end and read what it recorded through Take.
 */
#include <algorithm>

#include "SessionFixture.h"
#include "core/export/ReplacedCharacters.h"
#include "core/groups/GroupProgress.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/intake/UnmatchedResponse.h"
#include "core/keys/KeyColumnChoice.h"
#include "core/messages/Messages.h"

namespace quillmere::test {
namespace {

// Kana and kanji, and the full-width forms: what no English text holds.
bool HasJapanese(const Text& text) {
    // Tests UTF-16 units against one wide range, so surrogates count as Japanese too: an emoji in
    // an English text would fail the test. Accented Latin letters and curly quotes lie below the
    // range and pass.
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x3000 && c <= 0xFFEF; });
}

// Every text of the catalogue, in one language, so that a text added in
// Japanese alone shows up below.
std::vector<Text> EveryText(Language language) {
    std::vector<Text> texts;
    // Casting the counter relies on the enumerators running from 0 without gaps and on
    // AnswerCountHeading being the last; one added after it would not be visited. The loop over
    // WriteFailure relies on Other in the same way.
    for (int m = 0; m <= static_cast<int>(Message::AnswerCountHeading); ++m)
        texts.push_back(MessageText(static_cast<Message>(m), language));
    texts.push_back(UnsupportedExtensionText(u".xlsx", language));
    texts.push_back(KeyColumnLabel(language));
    texts.push_back(UnmatchedCountText(3, language));
    texts.push_back(NoMatchText(3, language));
    texts.push_back(DuplicateIdsText(2, language));
    texts.push_back(DuplicateIdsWarning(2, language));
    texts.push_back(ReplacedCharactersNote(1234, language));
    texts.push_back(DescribeKeyColumn({2, u"B", u"Email", 8}, language));
    // Taking these addresses needs both functions to return references to lists that outlive the
    // call.
    for (const auto* headings : {&UnmatchedHeadings(language), &GroupProgressHeadings(language)})
        texts.insert(texts.end(), headings->begin(), headings->end());
    texts.push_back(GroupTotalText(language));
    texts.push_back(NoGroupText(language));
    texts.push_back(CountNotIntegerText(u"many", language));
    for (int f = 0; f <= static_cast<int>(platform::WriteFailure::Other); ++f)
        texts.push_back(
            NotSavedText(u"/tmp/out.csv", static_cast<platform::WriteFailure>(f), "EIO", language));
    return texts;
}

TEST(EnglishMessages, EveryTextHasAnEnglishFormOtherThanTheJapanese) {
    const std::vector<Text> japanese = EveryText(Language::Japanese);
    const std::vector<Text> english = EveryText(Language::English);
    // Stops the test here on a mismatch, since the loop indexes both lists by the size of the
    // English one.
    ASSERT_EQ(japanese.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_FALSE(english[i].empty()) << i;
        EXPECT_FALSE(HasJapanese(english[i])) << Utf8FromUtf16(english[i]);
        // The Japanese side is checked as well, so a text that reads the same in both languages
        // fails on one side or the other.
        EXPECT_TRUE(HasJapanese(japanese[i])) << Utf8FromUtf16(japanese[i]);
    }
    EXPECT_EQ(MessageText(Message::AnswerCountHeading, Language::English), u"Responses");
    EXPECT_EQ(NoMatchText(3, Language::English), u"No response matched (3 unmatched)");
    EXPECT_EQ(ReplacedCharactersNote(1234, Language::Japanese),
              u"1,234 文字をシフトJISで表せないため「?」に置き換えました。");
}

// The tables the commands build for the window and the CSV: headings, the
// group without a value and the total. Either name finds that group.
TEST(EnglishMessages, TablesHaveEnglishHeadings) {
    // Each pair is answered, then members: {1, 2} becomes 2 members, 1 answered, 2 - 1 = 1 not
    // answered and 50.0%. The last pair is the total, 1 of 3, or 33.3%.
    const GroupTally tally{{{u"1A", {1, 2}}, {u"", {0, 1}}}, {1, 3}};
    const TallyTable groups = GroupProgressTable(tally, Language::English);
    const std::vector<TextList> expected{{u"Group", u"Members", u"Answered", u"Not answered", u"Rate"},
                                         {u"1A", u"2", u"1", u"1", u"50.0%"},
                                         {u"(none)", u"1", u"0", u"1", u"0.0%"},
                                         {u"Total", u"3", u"1", u"2", u"33.3%"}};
    ASSERT_EQ(groups.RowCount(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(groups.Rows(r), expected[r]) << r;
    // The result is an index into the tally's groups from 0, not a table row: the group at index 1
    // stands in row 2, below the heading.
    EXPECT_EQ(FindGroup(tally, u"(none)"), 1);
    EXPECT_EQ(FindGroup(tally, u"（なし）"), 1);
    // An empty list still gives the heading row.
    EXPECT_EQ(UnmatchedTable({}, Language::English).Rows(0),
              (TextList{u"File", u"Row", u"Key", u"Candidate"}));
}

using EnglishFrontEnd = SessionFixture;

// The commands write and show the front end's language: the count heading
// in the tables (and so in the CSV), the refusals and notices.
TEST_F(EnglishFrontEnd, CommandsSpeakTheFrontEndsLanguage) {
    TallySession start;
    start.Reset(Language::English);
    EXPECT_EQ(Row(start.Pending, 0),
              (std::vector<std::string>{"Responses", "id", "Class", "Number", "Student name"}));

    frontEnd.Speaks = Language::English;
    LoadRoster(session, WriteXlsx("roster-en.xlsx", {RosterSheet({"S01", "S02"})}), frontEnd);
    // Only the count heading follows the front end's language; the other headings stay Japanese
    // after the roster is loaded.
    for (const TallyTable* table : {&session.Members, &session.Pending})
        EXPECT_EQ(Row(*table, 0),
                  (std::vector<std::string>{"Responses", "id", "クラス", "出席番号", "学生氏名"}));
    // Drops the events of the successful load, so that the next comparison sees the refusal alone.
    frontEnd.Take();

    // The extension is refused before the file is opened: there is no "busy" event, and it does
    // not matter that the path is missing.
    LoadRoster(session, "/nowhere/roster.xlsm", frontEnd);
    EXPECT_EQ(frontEnd.Take(), (std::vector<std::string>{"message Please choose an Excel file."}));

    // Reset leaves no roster, so the merge is refused. It is given Japanese while the front end
    // still speaks English, which shows that the command takes its language from the front end and
    // not from the session.
    session.Reset(Language::Japanese);
    MergeResponses(session, WriteXlsx("forms-en.xlsx", {FixtureSheet{"Form1", {{"ID"}}}}), frontEnd);
    EXPECT_EQ(frontEnd.Take(), (std::vector<std::string>{"ask ok Please load a roster first."}));
}

}  // namespace
}  // namespace quillmere::test
