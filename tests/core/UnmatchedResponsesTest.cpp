#include "SessionFixture.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/keys/KeySuggestions.h"

namespace quillmere::test {
namespace {

using Texts = std::vector<std::string>;

// Suggestions compare NFKC, case-folded forms without white space at the
// ends: what a key typed by hand differs in most often.
TEST(KeySuggestions, SuggestTheOneIdWithTheKeysNormalisedForm) {
    TallyTable members;
    members.SetColCount(2);
    const TextList ids{u"id",  u"S01", u"abc@example.jp", u"ab", u"AB", u"T01", u"T01",
                       u"t02", u"t02", u"straße",         u"　"};
    members.SetRowCount(static_cast<int>(ids.size()));
    for (int r = 0; r < members.RowCount(); ++r) members.SetCell(r, 1, ids[r]);

    const struct {
        std::u16string key;
        std::u16string suggestion;
    } cases[] = {
        {u"ｓ０１", u"S01"},                     // full-width letters and digits
        {u"s01", u"S01"},                        // case
        {u" S01", u"S01"},                       // a space before
        {u"S01\t ", u"S01"},                     // white space after
        {u"\u3000S01\u3000", u"S01"},            // ideographic spaces
        {u"ABC@EXAMPLE.JP", u"abc@example.jp"},  // an address in capitals
        {u"STRASSE", u"straße"},                 // full case folding
        {u"Ab", u""},                            // two members, different ids
        {u"t01", u"T01"},                        // two rows, one id
        {u"T02", u"t02"},                        // the same in small letters
        {
            u"S 01",
            u"",
        },              // inner spaces count
        {u"S99", u""},  // nobody
        {u"  ", u""},   // nothing left to compare
        {u"id", u""},   // the heading row is no member
    };
    KeySuggestions suggestions(members);
    for (const auto& c : cases) EXPECT_EQ(suggestions.For(c.key), c.suggestion) << Utf8FromUtf16(c.key);
}

// A session with the roster S01 .. S05 loaded.
class UnmatchedRecording : public SessionFixture {
protected:
    void SetUp() override {
        LoadRoster(session, WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02", "S03", "S04", "S05"})}),
                   frontEnd);
    }

    void Merge(const std::vector<std::vector<std::string>>& responses, const std::string& name,
               std::u16string_view shownName = {}) {
        MergeResponses(session, WriteXlsx(name, {FormsSheet({"Q1"}, responses)}), frontEnd, {}, shownName);
    }

    // Each entry as "file row key suggestion".
    Texts Unmatched() const {
        Texts entries;
        for (const UnmatchedResponse& entry : session.Unmatched) {
            entries.push_back(Utf8FromUtf16(entry.FileName) + " " + std::to_string(entry.SheetRow) + " " +
                              Utf8FromUtf16(entry.Key) + " " + Utf8FromUtf16(entry.Suggestion));
        }
        return entries;
    }
};

// Sheet row 1 (the headings, here unmatched) and empty keys are not
// recorded; matched rows are not either.
TEST_F(UnmatchedRecording, RecordsNonEmptyKeysFromRowTwoThatMatchNobody) {
    Merge({{"ｓ０３", "a"}, {"", "b"}, {"S01", "c"}, {"X9", "d"}, {" S05 ", "e"}}, "forms.xlsx");
    EXPECT_EQ(Unmatched(), (Texts{"forms.xlsx 2 ｓ０３ S03", "forms.xlsx 5 X9 ", "forms.xlsx 6  S05  S05"}));
    // Counting is as exact as ever.
    EXPECT_EQ(Ids(session.Pending), (Texts{"S02", "S03", "S04", "S05"}));
}

TEST_F(UnmatchedRecording, AddingAccumulatesAndStartingOverOrANewRosterEmpties) {
    Merge({{"S01"}, {"s02"}}, "first.xlsx", u"一回目.xlsx");
    frontEnd.Answers = {QuestionAnswer::Yes};
    Merge({{"S03"}, {"s04"}}, "second.xlsx");
    EXPECT_EQ(Unmatched(), (Texts{"一回目.xlsx 3 s02 S02", "second.xlsx 3 s04 S04"}));

    frontEnd.Answers = {QuestionAnswer::No};
    Merge({{"S03"}}, "third.xlsx");
    EXPECT_EQ(Unmatched(), Texts{});

    frontEnd.Answers = {QuestionAnswer::Yes, QuestionAnswer::Yes};
    Merge({{"x"}}, "fourth.xlsx");
    Merge({{"S01"}, {"y"}}, "fifth.xlsx");
    EXPECT_EQ(Unmatched(), (Texts{"fourth.xlsx 2 x ", "fifth.xlsx 3 y "}));

    // A roster load that is cancelled keeps the list; one that loads empties it.
    const std::string roster = WriteXlsx("roster2.xlsx", {RosterSheet({"S01"})});
    frontEnd.Answers = {QuestionAnswer::Cancel};
    LoadRoster(session, roster, frontEnd);
    EXPECT_EQ(Unmatched().size(), 2u);
    frontEnd.Answers = {QuestionAnswer::Ok};
    LoadRoster(session, roster, frontEnd);
    EXPECT_EQ(Unmatched(), Texts{});
}

}  // namespace
}  // namespace quillmere::test
