#include <gtest/gtest.h>

#include <vector>

#include "core/intake/SharedTextIds.h"

namespace quillmere {
namespace {

using workbook::CellText;

// A sheet that holds nothing but says how many shared strings its workbook has.
class SharedCountSheet : public workbook::SheetCells {
public:
    explicit SharedCountSheet(std::size_t count) : count_(count) {}
    workbook::UsedRange Range() const override { return {}; }
    bool SelectSheet(const std::u16string&) override { return false; }
    void VisitRow(int, int, int, workbook::CellTextMode, const CellVisitor&) override {}
    std::u16string Cell(int, int, workbook::CellTextMode) override { return {}; }
    std::size_t SharedTextCount() const override { return count_; }

private:
    std::size_t count_;
};

// Every text gets the id of its text in the table's pool, however it comes:
// a shared string again, the same text not shared, an index the workbook
// does not have (taken by its text), and another shared string with
// another text.
TEST(SharedTextIds, EachTextGetsTheIdOfItsText) {
    TallyTable table;
    const TextId earlier = table.InternText(u"いいえ");
    SharedCountSheet sheet(3);
    SharedTextIds ids(table, sheet);
    const struct {
        CellText text;
        const char16_t* expected;
    } cases[] = {
        {{u"はい", 0}, u"はい"},     {{u"いいえ", 1}, u"いいえ"},
        {{u"はい", 0}, u"はい"},     {{u"はい", CellText::kNotShared}, u"はい"},
        {{u"未回答", 7}, u"未回答"}, {{u"未回答", 2}, u"未回答"},
        {{u"いいえ", 1}, u"いいえ"},
    };
    std::vector<TextId> got;
    for (const auto& c : cases) {
        got.push_back(ids.IdOf(c.text));
        EXPECT_NE(got.back(), 0u);
        EXPECT_EQ(table.TextOf(got.back()), c.expected);
    }
    EXPECT_EQ(got[1], earlier);
    EXPECT_EQ(got[0], got[2]);
    EXPECT_EQ(got[0], got[3]);
    EXPECT_EQ(got[4], got[5]);
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[0], got[4]);
    // Written by id, a cell reads its text.
    table.SetCellId(2, 3, got[4]);
    EXPECT_EQ(table.Cell(2, 3), u"未回答");
}

}  // namespace
}  // namespace quillmere
