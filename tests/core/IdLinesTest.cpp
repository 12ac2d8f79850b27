#include <gtest/gtest.h>

#include "core/export/IdLines.h"

namespace quillmere {
namespace {

// One line per data row, in table order, whatever the ids hold.
TEST(IdLines, OneLinePerDataRow) {
    TallyTable table;
    table.SetColCount(3);
    const TextList ids{u"id", u"a@example.jp", u"", u"two\r\nlines", u"cr\rlf\nend\n", u"名前 空白"};
    table.SetRowCount(static_cast<int>(ids.size()));
    for (int r = 0; r < table.RowCount(); ++r) table.Assign(r, TextList{u"1", ids[r], u"x"});

    const IdLines lines = JoinIds(table);
    EXPECT_EQ(lines.Lines, u"a@example.jp\n\ntwo lines\ncr lf end \n名前 空白\n");
    EXPECT_EQ(lines.Ids, 5);
    EXPECT_EQ(lines.IdsWithLineBreaks, 2);

    table.SetRowCount(1);  // the heading row alone
    EXPECT_EQ(JoinIds(table).Lines, u"");
    EXPECT_EQ(JoinIds(table).Ids, 0);
}

}  // namespace
}  // namespace quillmere
