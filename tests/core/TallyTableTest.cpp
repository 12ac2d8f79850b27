#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/table/TallySession.h"
#include "core/table/TallyTable.h"
#include "unicode/Utf8.h"

namespace quillmere {
namespace {

TEST(TallyTable, NewSessionHasStartHeadingsAndOneEmptyRow) {
    TallySession session;
    session.Reset(Language::Japanese);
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

// A command works on a copy on another thread while the window paints the
// session: the copy must share no store and no pool with it. Enough new
// texts go into the copy that its pool grows several times over.
TEST(TallyTable, SessionCopySharesNothingWithItsSource) {
    TallySession session;
    session.Reset(Language::Japanese);
    session.Members.SetCell(1, 1, u"S01");
    session.Pending.Assign(1, session.Members, 1);
    session.Members.SetCell(1, 7, u"hidden");  // beyond ColCount
    session.Unmatched.push_back({u"forms.xlsx", 3, u"X9", u"S01"});
    const std::u16string_view before = session.Members.Cell(1, 1);

    TallySession copy = session.Copy();
    EXPECT_EQ(copy.Members.Rows(1), session.Members.Rows(1));
    EXPECT_EQ(copy.Members.StoredRow(1), session.Members.StoredRow(1));
    EXPECT_EQ(copy.Pending.Rows(1), session.Pending.Rows(1));
    EXPECT_EQ(copy.Unmatched.size(), 1u);
    EXPECT_EQ(copy.State, session.State);
    // Texts of its own: the copy's pool is not the source's.
    EXPECT_NE(copy.Members.Cell(1, 1).data(), session.Members.Cell(1, 1).data());
    EXPECT_NE(copy.Pending.Cell(1, 1).data(), session.Pending.Cell(1, 1).data());

    for (int i = 0; i < 5000; ++i)
        copy.Members.SetCell(
            i + 2, 2,
            u"text " + std::u16string(i % 50 + 1, u'x') + char16_t(u'0' + i % 10) + char16_t(0x4e00 + i));
    copy.Members.SetCell(1, 1, u"changed");
    copy.Pending.SetCell(1, 1, u"changed too");
    copy.Members.Clear(1);
    EXPECT_EQ(session.Members.Cell(1, 1), u"S01");
    EXPECT_EQ(before, u"S01");  // a view of the source stays valid
    EXPECT_EQ(session.Members.Cell(1, 7), u"hidden");
    EXPECT_EQ(session.Pending.Cell(1, 1), u"S01");
    EXPECT_EQ(session.Members.StoredRowCount(), 2);
    // The copy's tables still share one pool: a row copied between them
    // keeps its texts.
    copy.Pending.Assign(2, copy.Members, 2);
    EXPECT_EQ(copy.Pending.Cell(2, 2), copy.Members.Cell(2, 2));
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
    for (int r = 0; r < 1200; ++r) table.SetCell(r, 1, u"row" + Text(1, u'0' + r % 10));
    table.SetRowCount(3);
    table.SetColCount(1);
    EXPECT_EQ(table.Cell(7, 1), u"row7");  // reading outside the counts gives the stored text
    EXPECT_EQ(table.Rows(7), TextList{u""});
    table.SetRowCount(1200);
    table.SetColCount(3);
    for (int r = 3; r < 1200; ++r) ASSERT_EQ(table.Cell(r, 1), u"row" + Text(1, u'0' + r % 10));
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
    EXPECT_EQ(table.Cell(1, 6), u"");
}

TEST(TallyTable, AssignFromAnotherTableCopiesItsVisibleRow) {
    TallyTable source, target;
    source.SetColCount(4);
    target.SetColCount(4);
    source.Assign(2, TextList{u"", u"A001", u"3A", u"x"});
    source.SetCell(2, 5, u"hidden");
    target.Assign(1, source, 2);
    EXPECT_EQ(target.Rows(1), (TextList{u"", u"A001", u"3A", u"x"}));
    EXPECT_EQ(target.Cell(1, 5), u"");
}

TEST(TallyTable, WholeRowOperationsCarryHiddenTexts) {
    TallyTable table;
    table.SetColCount(2);
    table.SetRowCount(4);
    for (int r = 0; r < 4; ++r) {
        table.SetCell(r, 1, Text(1, u'a' + r));
        table.SetCell(r, 3, Text(1, u'A' + r));  // right of ColCount
    }
    table.PermuteRows(1, {2, 0, 1});  // rows 1..3 (b, c, d) become d, b, c
    EXPECT_EQ(table.Cell(1, 1), u"d");
    EXPECT_EQ(table.Cell(1, 3), u"D");
    EXPECT_EQ(table.Cell(2, 3), u"B");
    table.RemoveStoredRows({false, true});
    EXPECT_EQ(table.Cell(1, 1), u"b");
    EXPECT_EQ(table.Cell(1, 3), u"B");
    EXPECT_EQ(table.Cell(3, 3), u"");
    EXPECT_EQ(table.RowCount(), 4);  // the counts are the caller's business
}

// Only cells that hold a text are stored, in column order, whatever order
// they were written in; writing an empty text takes a cell out.
TEST(TallyTable, HoldsOnlyNonEmptyCellsInColumnOrder) {
    TallyTable table;
    table.SetColCount(3);
    table.SetCell(2, 5, u"e");
    table.SetCell(2, 1, u"a");
    table.SetCell(2, 3, u"c");
    table.SetCell(2, 3, u"");
    table.SetCell(2, 2, u"");
    table.SetCell(900000, 0, u"");  // an empty text makes no row
    std::vector<std::uint32_t> cols;
    for (const HeldCell& cell : table.HeldCells(2)) cols.push_back(cell.Col);
    EXPECT_EQ(cols, (std::vector<std::uint32_t>{1, 5}));
    EXPECT_EQ(table.StoredRow(2), (TextList{u"", u"a", u"", u"", u"", u"e"}));
    EXPECT_EQ(table.StoredRowCount(), 3);
    EXPECT_TRUE(table.StoredRow(7).empty());
    EXPECT_TRUE(table.HeldCells(-1).empty());
}

TEST(TallyTable, ReservingRoomChangesNoText) {
    TallyTable table;
    table.SetColCount(2);
    table.SetCell(1, 1, u"a");
    table.SetCell(1, 4, u"d");
    table.ReserveCells(1, 3);
    table.ReserveCells(1, -1);
    table.ReserveCells(-1, 3);
    table.ReserveCells(5, 2);  // a row not stored yet still reads empty
    EXPECT_EQ(table.StoredRow(1), (TextList{u"", u"a", u"", u"", u"d"}));
    EXPECT_TRUE(table.StoredRow(5).empty());
    // Cells written after it land in column order, before and after the held ones.
    table.SetCell(1, 2, u"b");
    table.SetCell(1, 6, u"f");
    table.SetCell(1, 0, u"z");
    EXPECT_EQ(table.StoredRow(1), (TextList{u"z", u"a", u"b", u"", u"d", u"", u"f"}));
    EXPECT_EQ(table.Rows(1), (TextList{u"z", u"a"}));
}

TEST(TallyTable, ClearCellsEmptiesAHalfOpenRangeOfColumns) {
    const struct {
        int first, end;
        TextList left;
    } cases[] = {
        {2, 4, {u"0", u"1", u"", u"", u"4", u"5"}},  {0, 1, {u"", u"1", u"2", u"3", u"4", u"5"}},
        {4, INT_MAX, {u"0", u"1", u"2", u"3"}},      {3, 3, {u"0", u"1", u"2", u"3", u"4", u"5"}},
        {-5, 2, {u"", u"", u"2", u"3", u"4", u"5"}},
    };
    for (const auto& c : cases) {
        TallyTable table;
        table.SetColCount(2);  // the range reaches beyond ColCount
        for (int k = 0; k < 6; ++k) table.SetCell(1, k, Text(1, u'0' + k));
        table.ClearCells(1, c.first, c.end);
        EXPECT_EQ(table.StoredRow(1), c.left) << c.first << ".." << c.end;
    }
}

TEST(TallyTable, AssignColumnsCopiesAFixedNumberOfColumns) {
    TallyTable source, target;
    source.SetColCount(1);
    target.SetColCount(1);
    source.Assign(0, TextList{u"x"});
    for (int k = 0; k < 4; ++k) source.SetCell(3, k, Text(1, u'a' + k));
    for (int k = 0; k < 5; ++k) target.SetCell(1, k, Text(1, u'A' + k));
    target.AssignColumns(1, source, 3, 3);
    EXPECT_EQ(target.StoredRow(1), (TextList{u"a", u"b", u"c", u"D", u"E"}));
    target.AssignColumns(1, source, 8, 2);  // an empty source row empties the columns
    EXPECT_EQ(target.StoredRow(1), (TextList{u"", u"", u"c", u"D", u"E"}));
}

// Rows share the table's room: a row that grows moves, the room it leaves
// is taken back when the table compacts, and a copy holds cells of its own.
// A long run of mixed edits, checked against a plain model of each row, so
// that no edit of one row ever shows in another.
TEST(TallyTable, RowsKeepTheirCellsWhileOthersGrowMoveAndCompact) {
    using Model = std::vector<std::map<std::uint32_t, TextId>>;
    const auto expectSame = [](const TallyTable& table, const Model& model, int step) {
        const int rows = std::max<int>(table.StoredRowCount(), static_cast<int>(model.size()));
        for (int r = 0; r < rows; ++r) {
            std::vector<std::pair<std::uint32_t, TextId>> expected, held;
            if (r < static_cast<int>(model.size())) expected.assign(model[r].begin(), model[r].end());
            for (const HeldCell& cell : table.HeldCells(r)) held.emplace_back(cell.Col, cell.Id);
            ASSERT_EQ(held, expected) << "row " << r << " after step " << step;
        }
    };
    TallyTable table, other;
    std::vector<TextId> ids;
    for (int k = 1; k <= 50; ++k) ids.push_back(table.InternText(u"t" + Text(1, char16_t(u'A' + k))));
    Model model(600), otherModel(1);
    std::mt19937 random(2024);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    for (int step = 0; step < 30000; ++step) {
        const int row = pick(static_cast<int>(model.size()));
        const int col = pick(40);
        switch (pick(12)) {
            case 0:
            case 1:
            case 2:
            case 3: {  // mostly left to right, as rows are written
                const auto c =
                    static_cast<std::uint32_t>(model[row].empty() ? col : model[row].rbegin()->first + 1);
                const TextId id = ids[pick(50)];
                table.SetCellId(row, static_cast<int>(c), id);
                model[row][c] = id;
                break;
            }
            case 4: {
                const TextId id = pick(4) == 0 ? 0 : ids[pick(50)];
                table.SetCellId(row, col, id);
                if (id == 0)
                    model[row].erase(static_cast<std::uint32_t>(col));
                else
                    model[row][static_cast<std::uint32_t>(col)] = id;
                break;
            }
            case 5:
                table.Clear(row);
                model[row].clear();
                break;
            case 6: {
                const int end = col + pick(10);
                table.ClearCells(row, col, end);
                std::erase_if(model[row], [&](const auto& cell) {
                    return cell.first >= static_cast<std::uint32_t>(col) &&
                           cell.first < static_cast<std::uint32_t>(end);
                });
                break;
            }
            case 7: {  // from a row of this table, itself included
                const int from = pick(3) == 0 ? row : pick(static_cast<int>(model.size()));
                const int count = pick(45);
                table.AssignColumns(row, table, from, count);
                std::map<std::uint32_t, TextId> cells;
                for (const auto& cell : model[from])
                    if (cell.first < static_cast<std::uint32_t>(count)) cells.insert(cell);
                for (const auto& cell : model[row])
                    if (cell.first >= static_cast<std::uint32_t>(count)) cells.insert(cell);
                model[row] = std::move(cells);
                break;
            }
            case 8:
                table.ReserveCells(row, pick(30));
                break;
            case 9:
                if (pick(200) == 0) table.ReserveCellsInEveryRow(pick(5) + 1);
                break;
            case 10:
                if (pick(100) == 0) {
                    std::vector<bool> remove(model.size());
                    for (std::size_t r = 0; r < remove.size(); ++r) remove[r] = pick(3) == 0;
                    table.RemoveStoredRows(remove);
                    Model kept;
                    for (std::size_t r = 0; r < model.size(); ++r)
                        if (!remove[r]) kept.push_back(model[r]);
                    model = std::move(kept);
                    model.resize(600);
                } else if (pick(50) == 0) {
                    std::vector<int> order(50);
                    for (int k = 0; k < 50; ++k) order[k] = k;
                    std::shuffle(order.begin(), order.end(), random);
                    table.PermuteRows(row / 2, order);
                    const Model before = model;
                    if (model.size() < static_cast<std::size_t>(row / 2 + 50)) model.resize(row / 2 + 50);
                    for (int k = 0; k < 50; ++k)
                        model[row / 2 + k] = before.size() > static_cast<std::size_t>(row / 2 + order[k])
                                                 ? before[row / 2 + order[k]]
                                                 : std::map<std::uint32_t, TextId>();
                }
                break;
            case 11:
                if (pick(500) == 0) {
                    // A copy, edited, leaves its source as it was.
                    TallyTable copy = table;
                    expectSame(copy, model, step);
                    for (int r = 0; r < 100; ++r) copy.Clear(r);
                    copy.SetCellId(1, 3, ids[0]);
                    expectSame(table, model, step);
                    other = std::move(copy);
                    otherModel = model;
                    for (int r = 0; r < 100; ++r) otherModel[r].clear();
                    otherModel[1][3] = ids[0];
                }
                break;
        }
        if (step % 1000 == 0) expectSame(table, model, step);
    }
    expectSame(table, model, -1);
    expectSame(other, otherModel, -1);
}

// A merge clears most pending rows one by one; the table takes their room
// back as it goes, and the rows left keep their cells.
TEST(TallyTable, RowsLeftKeepTheirCellsWhenMostAreCleared) {
    TallyTable table;
    const TextId a = table.InternText(u"a");
    const TextId b = table.InternText(u"b");
    for (int r = 0; r < 5000; ++r)
        for (int c = 0; c < 30; ++c) table.SetCellId(r, c, (r + c) % 2 ? a : b);
    for (int r = 0; r < 5000; ++r)
        if (r % 7 != 0) table.Clear(r);
    table.SetCellId(4999, 40, a);  // a row that grows after the room came back
    for (int r = 0; r < 5000; ++r) {
        const auto cells = table.HeldCells(r);
        ASSERT_EQ(cells.size(), r % 7 == 0 ? 30u : r == 4999 ? 1u : 0u) << r;
        for (std::size_t c = 0; c < cells.size() && r % 7 == 0; ++c)
            ASSERT_EQ(cells[c].Id, (r + c) % 2 ? a : b) << r << "," << c;
    }
}

// Each text is stored once; the views of texts stay valid while the pool
// grows, and both tables of a session share one pool.
TEST(TextPool, InternsEachTextOnceAndKeepsViewsValid) {
    TextPool pool;
    EXPECT_EQ(pool.Intern(u""), 0u);
    const TextId yes = pool.Intern(u"はい");
    const std::u16string_view view = pool.View(yes);
    for (int i = 0; i < 100000; ++i)
        pool.Intern(u"text " + Text(1, static_cast<char16_t>(u'A' + i % 50)) +
                    Text(static_cast<std::size_t>(i % 7), u'x') + Text(1, u'0' + i % 10));
    const Text longText(70000, u'長');
    const TextId longId = pool.Intern(longText);
    EXPECT_EQ(pool.Intern(u"はい"), yes);
    EXPECT_EQ(pool.Intern(longText), longId);
    EXPECT_EQ(pool.View(longId), longText);
    EXPECT_EQ(view, u"はい");
    EXPECT_EQ(view.data(), pool.View(yes).data());
    // The empty text, はい, 350 distinct texts of the loop (i % 50 and i % 7), the long one.
    EXPECT_EQ(pool.Count(), 353u);
}

// Enough distinct texts to fill blocks of every size, with room made in the
// middle: each id keeps its text, and each view its place; a copy finds
// every text under the same id.
TEST(TextPool, ManyDistinctTextsKeepTheirIdsAcrossGrowthAndReservedRoom) {
    TextPool pool;
    const auto text = [](int i) { return u"answer " + Utf16FromUtf8(std::to_string(i)); };
    std::vector<TextId> ids;
    std::vector<const char16_t*> places;
    for (int i = 0; i < 400000; ++i) {
        if (i == 150000) pool.Reserve(200000);
        ids.push_back(pool.Intern(text(i)));
        places.push_back(pool.View(ids.back()).data());
    }
    EXPECT_EQ(pool.Count(), 400001u);
    const std::shared_ptr<TextPool> copy = pool.Copy();
    bool same = true;
    for (int i = 0; i < 400000; i += 7)
        same = same && pool.Intern(text(i)) == ids[i] && pool.View(ids[i]) == text(i) &&
               pool.View(ids[i]).data() == places[i] && copy->Intern(text(i)) == ids[i];
    EXPECT_TRUE(same);
    EXPECT_EQ(copy->Count(), 400001u);
}

TEST(TextPool, SessionTablesShareTheirTextsAndOtherTablesCopyThem) {
    TallySession session;
    session.Members.SetCell(1, 1, u"S01");
    session.Pending.Assign(1, session.Members, 1);
    EXPECT_EQ(session.Pending.HeldCells(1)[0].Id, session.Members.HeldCells(1)[0].Id);
    EXPECT_EQ(session.Pending.Cell(1, 1).data(), session.Members.Cell(1, 1).data());

    TallyTable other;  // a pool of its own
    other.SetColCount(2);
    other.Assign(4, session.Members, 1);
    EXPECT_EQ(other.Cell(4, 1), u"S01");
    session.Members.ClearStoreWithNewPool(session.Pending);
    EXPECT_EQ(other.Cell(4, 1), u"S01");
    EXPECT_EQ(session.Members.Cell(1, 1), u"");
}

}  // namespace
}  // namespace quillmere
