#include <gtest/gtest.h>

#include "core/TallySession.h"
#include "core/TallyTable.h"

namespace quillmere {
namespace {

TEST(TallyTable, NewSessionHasStartHeadingsAndOneEmptyRow) {
    TallySession session;
    session.Reset();
    for (const TallyTable* table : {&session.Members, &session.Pending}) {
        EXPECT_EQ(table->ColCount(), 5);
        EXPECT_EQ(table->RowCount(), 2);
        EXPECT_EQ(table->Rows(0), (TextList{u"回答", u"id", u"クラス", u"出席番号", u"学生氏名"}));
        EXPECT_EQ(table->Rows(1), TextList(5));
    }
    EXPECT_EQ(session.State, DataState::NoRoster);
    EXPECT_EQ(session.RosterRowCount, 0);
    EXPECT_EQ(session.RosterColCount, 0);
}

TEST(TallyTable, CountsBelowOneBecomeOne) {
    TallyTable table;
    for (int n : {0, -5}) {
        table.SetRowCount(n);
        table.SetColCount(n);
        EXPECT_EQ(table.RowCount(), 1);
        EXPECT_EQ(table.ColCount(), 1);
    }
}

TEST(TallyTable, ShrinkingCountsHidesTextsAndGrowingShowsThemAgain) {
    TallyTable table;
    table.SetColCount(3);
    table.SetRowCount(1200);
    for (int r = 0; r < 1200; ++r) table.SetCells(1, r, u"row" + Text(1, u'0' + r % 10));
    table.SetRowCount(3);
    table.SetColCount(1);
    EXPECT_EQ(table.Cells(1, 7), u"row7");  // reading outside the counts gives the stored text
    EXPECT_EQ(table.Rows(7), TextList{u""});
    table.SetRowCount(1200);
    table.SetColCount(3);
    for (int r = 3; r < 1200; ++r) ASSERT_EQ(table.Cells(1, r), u"row" + Text(1, u'0' + r % 10));
}

TEST(TallyTable, ClearEmptiesCellsBeyondColCount) {
    TallyTable table;
    table.SetColCount(6);
    table.Assign(1, TextList{u"a", u"b", u"c", u"d", u"e", u"f"});
    table.SetColCount(2);
    table.Clear(1);
    table.SetColCount(6);
    EXPECT_EQ(table.Rows(1), TextList(6));
}

TEST(TallyTable, AssignWritesOnlyWhatFitsBothListAndColCount) {
    TallyTable table;
    table.SetColCount(6);
    table.Assign(1, TextList{u"0", u"1", u"2", u"3", u"4", u"5"});
    table.Assign(1, TextList{u"a", u"b", u"c"});
    EXPECT_EQ(table.Rows(1), (TextList{u"a", u"b", u"c", u"3", u"4", u"5"}));
    table.Assign(1, TextList{u"p", u"q", u"r", u"s", u"t", u"u", u"v", u"w"});
    EXPECT_EQ(table.Rows(1), (TextList{u"p", u"q", u"r", u"s", u"t", u"u"}));
    EXPECT_EQ(table.Cells(6, 1), u"");
}

TEST(TallyTable, AssignFromAnotherTableCopiesItsVisibleRow) {
    TallyTable source, target;
    source.SetColCount(4);
    target.SetColCount(4);
    source.Assign(2, TextList{u"", u"A001", u"3A", u"x"});
    source.SetCells(5, 2, u"hidden");
    target.Assign(1, source, 2);
    EXPECT_EQ(target.Rows(1), (TextList{u"", u"A001", u"3A", u"x"}));
    EXPECT_EQ(target.Cells(5, 1), u"");
}

TEST(TallyTable, WholeRowOperationsCarryHiddenTexts) {
    TallyTable table;
    table.SetColCount(2);
    table.SetRowCount(4);
    for (int r = 0; r < 4; ++r) {
        table.SetCells(1, r, Text(1, u'a' + r));
        table.SetCells(3, r, Text(1, u'A' + r));  // right of ColCount
    }
    table.PermuteRows(1, {2, 0, 1});  // rows 1..3 (b, c, d) become d, b, c
    EXPECT_EQ(table.Cells(1, 1), u"d");
    EXPECT_EQ(table.Cells(3, 1), u"D");
    EXPECT_EQ(table.Cells(3, 2), u"B");
    table.RemoveStoredRows({false, true});
    EXPECT_EQ(table.Cells(1, 1), u"b");
    EXPECT_EQ(table.Cells(3, 1), u"B");
    EXPECT_EQ(table.Cells(3, 3), u"");
    EXPECT_EQ(table.RowCount(), 4);  // the counts are the caller's business
}

}  // namespace
}  // namespace quillmere
