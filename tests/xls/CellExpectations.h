#pragma once

// What a test expects of a sheet's cells and used range.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "workbook/sheet/SheetData.h"

namespace quillmere::test {

// A cell's expected content: a number with its format kind, a text, a
// Boolean or error code (Flag), or a formatted blank.
struct Num {
    double Value;
    workbook::FormatKind Format = workbook::FormatKind::Other;
};
struct Text {
    std::u16string Value;
};
struct Flag {
    workbook::StoredType Type;
    int Value;
};
struct BlankCell {};
using Content = std::variant<Num, Text, Flag, BlankCell>;

struct CellCase {
    int Row, Col;
    Content Expected;
};

inline void ExpectCell(const workbook::SheetData& sheet, const CellCase& c) {
    SCOPED_TRACE("R" + std::to_string(c.Row) + "C" + std::to_string(c.Col));
    const workbook::StoredCell* cell = sheet.Find(c.Row, c.Col);
    ASSERT_NE(cell, nullptr);
    if (const auto* n = std::get_if<Num>(&c.Expected)) {
        ASSERT_EQ(cell->Type, workbook::StoredType::Number);
        EXPECT_DOUBLE_EQ(cell->Number(), n->Value);
        EXPECT_EQ(cell->Format, n->Format);
    } else if (const auto* t = std::get_if<Text>(&c.Expected)) {
        ASSERT_TRUE(cell->Type == workbook::StoredType::SharedString ||
                    cell->Type == workbook::StoredType::LocalString);
        EXPECT_EQ(sheet.StringOf(*cell), t->Value);
    } else if (const auto* f = std::get_if<Flag>(&c.Expected)) {
        EXPECT_EQ(cell->Type, f->Type);
        EXPECT_EQ(cell->Flag, f->Value);
    } else {
        EXPECT_EQ(cell->Type, workbook::StoredType::Blank);
    }
}

// The used range as first row, first column, row count, column count.
struct Range {
    int FirstRow, FirstCol, Rows, Cols;
};
inline void ExpectRange(const workbook::SheetData& sheet, Range r) {
    EXPECT_EQ(sheet.FirstRow, r.FirstRow);
    EXPECT_EQ(sheet.FirstCol, r.FirstCol);
    EXPECT_EQ(sheet.RowCount, r.Rows);
    EXPECT_EQ(sheet.ColCount, r.Cols);
}

}  // namespace quillmere::test
