/*
 * Checks how the addresses of roster members still pending become mailto links. A text is first
 * judged to be an address or not, then a roster column holding mostly addresses is picked, then
 * the pending rows of that column are read into a list, and that list is packed into drafts under
 * a length limit. Each step is tested by itself on literal input, so no test depends on the output
 * of another step. The column and list tests build their tables through one shared helper, and the
 * draft tests undo the encoding to compare with what went in.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/mail/MailAddress.h"
#include "core/mail/MailtoDrafts.h"
#include "core/mail/PendingAddresses.h"
#include "unicode/Utf8.h"

namespace quillmere {
namespace {

// The accepted shape is one ASCII at sign, a local part without leading, trailing or doubled dots,
// and a domain of two or more labels with hyphens only inside them. Spaces, commas, semicolons and
// angle brackets are refused, so a cell listing two addresses does not pass as one.
TEST(MailAddress, TakesWhatARosterHoldsAsAnAddress) {
    const struct {
        std::u16string_view Text;
        bool Address;
    } cases[] = {
        {u"taro@example.jp", true},
        {u"taro.yamada+survey@mail.example.ac.jp", true},
        {u"o'neil&co@ex-ample.com", true},
        {u"山田@例え.jp", true},  // characters beyond ASCII
        {u"a@b.c", true},
        {u"", false},
        {u"S0123", false},
        {u"taro@localhost", false},  // one label
        {u"@example.jp", false},
        {u"taro@", false},
        {u"taro@@example.jp", false},
        {u"a@b@example.jp", false},
        {u"taro＠example.jp", false},  // the full-width at sign
        {u"taro yamada@example.jp", false},
        {u" taro@example.jp", false},
        {u"taro@example.jp ", false},
        {u"<taro@example.jp>", false},
        {u"taro@example.jp, hanako@example.jp", false},
        {u"taro;x@example.jp", false},
        {u".taro@example.jp", false},
        {u"taro.@example.jp", false},
        {u"ta..ro@example.jp", false},
        {u"taro@example..jp", false},
        {u"taro@-example.jp", false},
        {u"taro@example-.jp", false},
        {u"taro@exa_mple.jp", false},
        {u"taro@example.jp.", false},
        {u"taro\n@example.jp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsMailAddress(c.Text), c.Address) << Utf8FromUtf16(c.Text);
    // The local part may have up to 64 characters; 65 is the first length refused.
    EXPECT_TRUE(IsMailAddress(Text(64, u'a') + u"@example.jp"));
    EXPECT_FALSE(IsMailAddress(Text(65, u'a') + u"@example.jp"));
    EXPECT_FALSE(IsMailAddress(u"a@" + Text(250, u'b') + u".jp"));  // 255 characters
}

// A session with a roster of headings and rows, all members pending, and one
// answer column after the roster's.
TallySession Session(const TextList& headings, const std::vector<TextList>& rows) {
    TallySession session;
    session.Reset(Language::Japanese);
    session.State = DataState::ResponsesMerged;
    session.RosterColCount = static_cast<int>(headings.size());
    for (TallyTable* table : {&session.Members, &session.Pending}) {
        // Two columns more than the roster: the count in column 0 and the answer column at the
        // end. With headings 番号 and 保護者 the roster fills columns 1 and 2, and 連絡先 lands in column
        // 3.
        table->SetColCount(session.RosterColCount + 2);
        table->SetRowCount(static_cast<int>(rows.size()) + 1);
        TextList heading{u"回答"};
        heading.insert(heading.end(), headings.begin(), headings.end());
        heading.push_back(u"連絡先");
        table->Assign(0, heading);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            // The leading empty text is the count column, which moves the row's first text to
            // column 1, under its heading.
            TextList row{u""};
            row.insert(row.end(), rows[r].begin(), rows[r].end());
            table->Assign(r + 1, row);
        }
    }
    return session;
}

TEST(PendingAddresses, TheIdsWhenMostlyAddressesElseTheFirstRosterColumnThatIs) {
    // Two addresses in three rows are enough for a column, one in two is not. In the first case
    // both columns qualify and the id column wins.
    const struct {
        const char* Name;
        TallySession Session;
        std::optional<int> Column;
    } cases[] = {
        {"ids are addresses",
         Session({u"メール", u"保護者"},
                 {{u"a@example.jp", u"p@example.jp"}, {u"b@example.jp", u"q@example.jp"}, {u"", u""}}),
         1},
        {"ids are numbers",
         Session({u"番号", u"氏名", u"保護者"}, {{u"001", u"山田", u"p@example.jp"},
                                                 {u"002", u"佐藤", u""},
                                                 {u"003", u"鈴木", u"r@example.jp"}}),
         3},
        {"half is not most", Session({u"番号", u"保護者"}, {{u"001", u"p@example.jp"}, {u"002", u"未定"}}),
         std::nullopt},
        {"no address in the roster", Session({u"番号", u"氏名"}, {{u"001", u"山田"}, {u"002", u"佐藤"}}),
         std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressColumn(c.Session), c.Column) << c.Name;

    // Addresses typed into an answer column are not the roster's.
    TallySession answers = Session({u"番号"}, {{u"001"}, {u"002"}});
    // With one roster heading, column 2 is the answer column. Both members get an address there,
    // so only the limit at RosterColCount keeps it from being picked.
    answers.Members.SetCell(1, 2, u"a@example.jp");
    answers.Members.SetCell(2, 2, u"b@example.jp");
    EXPECT_EQ(AddressColumn(answers), std::nullopt);

    // After Reset alone, with no members loaded, there is no column to name.
    TallySession start;
    start.Reset(Language::Japanese);
    EXPECT_EQ(AddressColumn(start), std::nullopt);
}

TEST(PendingAddresses, ArePendingMembersAddressesInOrderEachOnce) {
    TallySession session = Session({u"番号", u"保護者"}, {{u"001", u"p@example.jp"},
                                                          {u"002", u"未定"},
                                                          {u"003", u"r@example.jp"},
                                                          {u"004", u"p@example.jp"},
                                                          {u"005", u"s@example.jp"}});
    session.Pending.SetRowCount(5);  // 005 has answered
    EXPECT_EQ(PendingAddresses(session, 2), (TextList{u"p@example.jp", u"r@example.jp"}));
}

// Turns each %XX back into one byte; characters beyond ASCII come out as UTF-8 bytes that the
// caller converts. In "a%2Bb" the escape at index 1 gives '+', and the index moves to 3, then to
// 'b' at 4. A '%' without two characters after it is copied as it is.
std::string Decoded(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            out += static_cast<char>(std::stoi(std::string(encoded.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

TEST(MailtoDrafts, EncodeWhatAMailProgramWouldMisread) {
    // No addresses give no draft at all, not a link with an empty bcc.
    EXPECT_EQ(MailtoDrafts({}), std::vector<std::string>{});
    // A bare & would end the bcc field and start another. The at sign and the commas between
    // addresses stay unescaped.
    EXPECT_EQ(MailtoDrafts({u"a+b@example.jp", u"o'neil&co@example.jp", u"山田@例え.jp", u"x~y_z-1.2@ex.jp"}),
              std::vector<std::string>{"mailto:?bcc=a%2Bb@example.jp,o%27neil%26co@example.jp,"
                                       "%E5%B1%B1%E7%94%B0@%E4%BE%8B%E3%81%88.jp,x~y_z-1.2@ex.jp"});
}

// However the addresses fall, every draft fits, each address is in exactly
// one, in order, and no draft could have taken the next one's first address.
TEST(MailtoDrafts, SplitIntoDraftsThatFitLosingNobody) {
    for (const std::size_t count : {1, 60, 200, 1000}) {
        TextList addresses;
        // 37 shares no factor with 1000, so even 1000 addresses are all different, and they are
        // not in sorted order: 999 is followed by 36. A lost, repeated or reordered address
        // therefore shows in the comparison.
        for (std::size_t i = 0; i < count; ++i)
            addresses.push_back(u"student" + Utf16FromUtf8(std::to_string(i * 37 % 1000)) + u"+x@example.jp");
        const std::vector<std::string> drafts = MailtoDrafts(addresses);
        TextList back;
        for (std::size_t d = 0; d < drafts.size(); ++d) {
            const std::string& draft = drafts[d];
            EXPECT_LE(draft.size(), kMaxMailtoLength);
            ASSERT_EQ(draft.rfind("mailto:?bcc=", 0), 0u) << draft;
            std::string_view list(draft);
            // The length of "mailto:?bcc=".
            list.remove_prefix(12);
            // Splitting comes before decoding, so only separating commas count. The <= lets a
            // trailing comma yield an empty text, which then fails the comparison.
            for (std::size_t from = 0; from <= list.size();) {
                std::size_t comma = list.find(',', from);
                if (comma == std::string_view::npos) comma = list.size();
                back.push_back(Utf16FromUtf8(Decoded(list.substr(from, comma - from))));
                from = comma + 1;
            }
            if (d + 1 < drafts.size()) {
                const std::size_t next = drafts[d + 1].find(',');
                // The first comma's position less the 12 of the prefix is the length of the next
                // draft's first address. If that comma is at 36, the address takes 24 characters,
                // and 25 with the comma joining it on.
                EXPECT_GT(draft.size() + 1 + (next == std::string::npos ? drafts[d + 1].size() : next) - 12,
                          kMaxMailtoLength);
            }
        }
        EXPECT_EQ(back, addresses) << count;
        if (count <= 60) EXPECT_EQ(drafts.size(), 1u) << count;
        if (count >= 200) EXPECT_GT(drafts.size(), 2u) << count;
    }
    const Text huge = Text(3000, u'a') + u"@example.jp";
    // An address of 3011 characters is neither dropped nor joined to its neighbours, and the one
    // after it still gets a draft.
    EXPECT_EQ(MailtoDrafts({u"a@example.jp", huge, u"b@example.jp"}).size(), 3u);
}

}  // namespace
}  // namespace quillmere
