#include <gtest/gtest.h>

#include "core/keys/MemberIds.h"
#include "core/table/AnswerProgress.h"

namespace quillmere {
namespace {

// A members table: heading row, then one row per (count, id).
TallyTable Members(const std::vector<std::pair<Text, Text>>& rows) {
    TallyTable table;
    table.SetColCount(3);
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    table.Assign(0, {u"回答", u"id", u"氏名"});
    for (size_t i = 0; i < rows.size(); ++i)
        table.Assign(static_cast<int>(i) + 1, {rows[i].first, rows[i].second});
    return table;
}

// A roster line without an id is nobody, whatever its count cell holds.
TEST(AnswerProgress, CountsDataRowsInViewWithAnIdAndAnyCountText) {
    TallyTable members = Members({{u"1", u"a"}, {u"", u"b"}, {u"x", u"c"}, {u"2", u""}, {u"", u""}});
    // A count out of view is no member's.
    members.SetCell(7, 0, u"1");
    members.SetCell(7, 1, u"z");
    const AnswerProgress progress = CountAnswered(members);
    EXPECT_EQ(progress.Members, 3);
    EXPECT_EQ(progress.Answered, 2);
    // The heading row alone: no members.
    members.SetRowCount(1);
    EXPECT_EQ(CountAnswered(members).Members, 0);
    EXPECT_EQ(CountAnswered(members).Answered, 0);
}

TEST(AnswerProgress, PercentRoundsHalfUpToTenths) {
    const struct {
        int answered, members, tenths;
    } cases[] = {
        {0, 0, 0},
        {0, 10, 0},
        {10, 10, 1000},
        {1, 3, 333},
        {2, 3, 667},
        {1, 8, 125},
        {1, 16, 63},
        {3, 16, 188},
        {1, 2000, 1},
        {1, 2001, 0},
        {1, 6, 167},
        {99999, 100000, 1000},
        {12345, 100000, 123},
    };
    for (const auto& c : cases)
        EXPECT_EQ((AnswerProgress{c.answered, c.members}.PercentTenths()), c.tenths)
            << c.answered << " of " << c.members;
}

TEST(MemberIds, DataRowsInTableOrderWithoutEmptyIds) {
    TallyTable pending = Members({{u"", u"b@example.jp"}, {u"", u""}, {u"", u"a@example.jp"}});
    pending.SetCell(9, 1, u"hidden@example.jp");  // out of view: no member
    EXPECT_EQ(MemberIds(pending), (TextList{u"b@example.jp", u"a@example.jp"}));
    pending.SetRowCount(1);
    EXPECT_TRUE(MemberIds(pending).empty());
}

}  // namespace
}  // namespace quillmere
