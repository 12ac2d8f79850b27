/*
 * Checks that StringTable returns its texts by index, empty ones included, and counts their UTF-16
 * units.
 */
#include <gtest/gtest.h>

#include "workbook/sheet/StringTable.h"

namespace quillmere::workbook {
namespace {

TEST(StringTable, KeepsEmptyTextsAndTheirOrder) {
    StringTable table{u"", u"名前", u"", u"𠮷x"};
    table.Add(u"last");
    ASSERT_EQ(table.size(), 5u);
    const std::u16string_view expected[] = {u"", u"名前", u"", u"𠮷x", u"last"};
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i], expected[i]) << i;
    // 0 + 2 + 0 + 3 + 4, as 𠮷 takes two units.
    EXPECT_EQ(table.Units(), 9u);
    // Text put into Pending becomes an entry at EndText.
    table.Pending().append(u"made in place");
    table.EndText();
    EXPECT_EQ(table[5], u"made in place");
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.Units(), 0u);
}

}  // namespace
}  // namespace quillmere::workbook
