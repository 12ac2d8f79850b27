/*
 * Checks SortRowsByColumn on small tables: row 0 stays in place as the heading, and the rows below
 * it are put in ascending order of one column, ties keeping their order. TableOf tags each row so
 * that a test can tell where it went, and Column reads one column back without the heading. The
 * sort works in place, so a second call starts from the result of the first.
 */
#include <gtest/gtest.h>

#include "core/table/ColumnSort.h"
#include "core/table/TallyTable.h"

namespace quillmere {
namespace {

// A table of one column of keys under a heading, with a tag in column 1 and a
// hidden text right of ColCount that must travel with its row.
TallyTable TableOf(const TextList& keys) {
    TallyTable table;
    table.SetColCount(2);
    table.SetRowCount(static_cast<int>(keys.size()) + 1);
    table.Assign(0, TextList{u"回答", u"id"});
    for (size_t i = 0; i < keys.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // The tag's last character counts up from '0', so the tags themselves sort in the original
        // row order.
        table.Assign(row, TextList{keys[i], u"r" + Text(1, u'0' + static_cast<char16_t>(i))});
        table.SetCell(row, 4, u"hidden" + Text(1, u'0' + static_cast<char16_t>(i)));
    }
    return table;
}

// Reads columns right of ColCount too, which is how the hidden texts are checked.
TextList Column(const TallyTable& table, int col) {
    TextList out;
    for (int r = 1; r < table.RowCount(); ++r) out.emplace_back(table.Cell(r, col));
    return out;
}

struct SortCase {
    const char* name;
    TextList keys;
    TextList sorted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SortCase.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortOrder : public testing::TestWithParam<SortCase> {};

TEST_P(SortOrder, IsAscendingByUtf16CodeUnits) {
    TallyTable table = TableOf(GetParam().keys);
    SortRowsByColumn(table, 0);
    EXPECT_EQ(Column(table, 0), GetParam().sorted);
    EXPECT_EQ(table.Cell(0, 0), u"回答");
}

// The keys compare as text, not as numbers: "10" comes before "2" because '1' is below '2', and
// empty texts come first. U+1F600 is stored as D83D DE00, and D83D lies between D7FF and E000. The
// names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortOrder,
    testing::Values(
        SortCase{
            "counts", {u"2", u"", u"10", u"1", u"3", u"11", u""}, {u"", u"", u"1", u"10", u"11", u"2", u"3"}},
        SortCase{"case_and_digits", {u"a", u"Z", u"A", u"9", u"10"}, {u"10", u"9", u"A", u"Z", u"a"}},
        SortCase{"prefix_first", {u"ABC", u"AB", u""}, {u"", u"AB", u"ABC"}},
        // A surrogate pair (U+1F600) sorts before U+E000..U+FFFF, after U+D7FF.
        SortCase{"surrogates",
                 {u"\uFF21", u"\U0001F600", u"\uE000", u"\uD7FF"},
                 {u"\uD7FF", u"\U0001F600", u"\uE000", u"\uFF21"}},
        SortCase{"japanese", {u"佐藤", u"あ", u"ア"}, {u"あ", u"ア", u"佐藤"}}),
    [](const auto& info) { return info.param.name; });

TEST(ColumnSort, EqualKeysKeepTheirOrderAndRowsMoveWhole) {
    TallyTable table = TableOf({u"b", u"a", u"b", u"a"});
    SortRowsByColumn(table, 0);
    EXPECT_EQ(Column(table, 1), (TextList{u"r1", u"r3", u"r0", u"r2"}));
    // Texts right of ColCount go with their row rather than being emptied.
    EXPECT_EQ(Column(table, 4), (TextList{u"hidden1", u"hidden3", u"hidden0", u"hidden2"}));

    SortRowsByColumn(table, 0);  // sorting again changes nothing
    EXPECT_EQ(Column(table, 1), (TextList{u"r1", u"r3", u"r0", u"r2"}));
}

TEST(ColumnSort, SecondSortBreaksTiesByTheFirst) {
    TallyTable table;
    table.SetColCount(3);
    table.SetRowCount(5);
    table.Assign(1, TextList{u"", u"x", u"2"});
    table.Assign(2, TextList{u"", u"y", u"1"});
    table.Assign(3, TextList{u"", u"x", u"1"});
    table.Assign(4, TextList{u"", u"y", u"2"});
    // Sorting by column 2 gives y1, x1, x2, y2. The sort by column 1 then gathers the x rows and
    // the y rows, and 1 stays before 2 in each only because ties keep their order.
    SortRowsByColumn(table, 2);
    SortRowsByColumn(table, 1);
    EXPECT_EQ(table.Rows(1), (TextList{u"", u"x", u"1"}));
    EXPECT_EQ(table.Rows(2), (TextList{u"", u"x", u"2"}));
    EXPECT_EQ(table.Rows(3), (TextList{u"", u"y", u"1"}));
    EXPECT_EQ(table.Rows(4), (TextList{u"", u"y", u"2"}));
}

TEST(ColumnSort, HeadingAloneOrOneRowIsUnchanged) {
    for (int rows : {1, 2}) {
        TallyTable table = TableOf({u"z"});
        // With one row, "z" lies below the row count, yet Cell still reads it, so the sort must
        // leave it alone.
        table.SetRowCount(rows);
        SortRowsByColumn(table, 0);
        EXPECT_EQ(table.Cell(0, 0), u"回答");
        EXPECT_EQ(table.Cell(1, 0), u"z");
    }
}

TEST(ColumnSort, TextsComeThroughUnchanged) {
    const TextList keys{u"say \"ok\"", u"a,b", u"line\r\nbreak", u" lead", u"\U0001F600é"};
    TallyTable table = TableOf(keys);
    SortRowsByColumn(table, 1);  // by the tags: the original order
    EXPECT_EQ(Column(table, 0), keys);
}

}  // namespace
}  // namespace quillmere
