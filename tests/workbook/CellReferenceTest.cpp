// A1 references: parsed as the r attributes of cells and rows hold them, and
// written for messages.
#include <gtest/gtest.h>

#include <string>

#include "workbook/sheet/CellReference.h"

namespace {

using namespace quillmere::workbook;

// The whole text must be shaped like a reference before its size counts: A1048577 is OutOfRange,
// but A1048577x is Malformed. Row 0 is Malformed too, not a bound that was passed. The long runs
// of letters and digits would overflow 32 bits, so a parser that let them wrap round could take
// them for a real cell.
TEST(CellReference, ParsesLettersThenDigitsWithinXfd1048576) {
    const struct {
        const char* Text;
        ReferenceResult Result;
        std::uint32_t Row, Col;
    } cases[] = {
        {"A1", ReferenceResult::Ok, 1, 1},
        {"b7", ReferenceResult::Ok, 7, 2},
        {"Aa10", ReferenceResult::Ok, 10, 27},
        {"A00001", ReferenceResult::Ok, 1, 1},
        {"XFD1048576", ReferenceResult::Ok, 1048576, 16384},
        {"XFE1", ReferenceResult::OutOfRange, 0, 0},
        {"A1048577", ReferenceResult::OutOfRange, 0, 0},
        {"AAAAAAAAAAAAAAAAAAAA1", ReferenceResult::OutOfRange, 0, 0},
        {"A99999999999999999999999", ReferenceResult::OutOfRange, 0, 0},
        {"", ReferenceResult::Malformed, 0, 0},
        {"A", ReferenceResult::Malformed, 0, 0},
        {"7", ReferenceResult::Malformed, 0, 0},
        {"A0", ReferenceResult::Malformed, 0, 0},
        {"XFE0", ReferenceResult::Malformed, 0, 0},  // no row 0, however wide
        {"$B$7", ReferenceResult::Malformed, 0, 0},
        {"B7 ", ReferenceResult::Malformed, 0, 0},
        {"A1048577x", ReferenceResult::Malformed, 0, 0},
        // Neighbours of the letters in ASCII.
        {"@1", ReferenceResult::Malformed, 0, 0},
        {"[1", ReferenceResult::Malformed, 0, 0},
        {"`1", ReferenceResult::Malformed, 0, 0},
        {"{1", ReferenceResult::Malformed, 0, 0},
        {"A/", ReferenceResult::Malformed, 0, 0},
        {"A:", ReferenceResult::Malformed, 0, 0},
    };
    for (const auto& c : cases) {
        std::uint32_t row = 0, col = 0;
        // A zero Row or Col in a refused case only fills the table. The outputs are compared on Ok
        // alone, so the test leaves open what a refusal writes there.
        EXPECT_EQ(ParseCellReference(c.Text, row, col), c.Result) << c.Text;
        if (c.Result == ReferenceResult::Ok) {
            EXPECT_EQ(row, c.Row) << c.Text;
            EXPECT_EQ(col, c.Col) << c.Text;
        }
    }
}

// Digits alone are allowed, so a sign or an exponent is Malformed. The split is the same as for
// cells: 0 is Malformed, while 1048577, one past the last row, is OutOfRange.
TEST(CellReference, ParsesRowNumbers) {
    const struct {
        const char* Text;
        ReferenceResult Result;
        std::uint32_t Row;
    } cases[] = {
        {"5", ReferenceResult::Ok, 5},
        {"1048576", ReferenceResult::Ok, 1048576},
        {"1048577", ReferenceResult::OutOfRange, 0},
        {"0", ReferenceResult::Malformed, 0},
        {"", ReferenceResult::Malformed, 0},
        {"-1", ReferenceResult::Malformed, 0},
        {"1e3", ReferenceResult::Malformed, 0},
    };
    for (const auto& c : cases) {
        std::uint32_t row = 0;
        EXPECT_EQ(ParseRowNumber(c.Text, row), c.Result) << c.Text;
        if (c.Result == ReferenceResult::Ok) {
            EXPECT_EQ(row, c.Row) << c.Text;
        }
    }
}

// Letters count in base 26 without a zero digit. Column 26 is Z, 27 = 1*26 + 1 is AA, 702 = 26*26
// + 26 is ZZ, and 703 is the first with three letters.
TEST(CellReference, FormatsColumnLettersAndRows) {
    const struct {
        std::uint32_t Row, Col;
        const char* Text;
    } cases[] = {
        {1, 1, "A1"},    {7, 2, "B7"},     {1, 26, "Z1"},
        {1, 27, "AA1"},  {1, 52, "AZ1"},   {1, 53, "BA1"},
        {3, 702, "ZZ3"}, {3, 703, "AAA3"}, {1048576, 16384, "XFD1048576"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatCellReference(c.Row, c.Col), c.Text);
    // Every column reads back as itself.
    for (std::uint32_t col = 1; col <= kMaxCol; ++col) {
        std::uint32_t row = 0, parsed = 0;
        // ASSERT stops at the first bad column instead of reporting thousands of them. Row 9 only
        // completes the reference.
        ASSERT_EQ(ParseCellReference(FormatCellReference(9, col), row, parsed), ReferenceResult::Ok) << col;
        ASSERT_EQ(parsed, col);
    }
}

TEST(CellReference, SheetCellsLieWithinXfd1048576) {
    EXPECT_TRUE(IsSheetCell(1, 1));
    EXPECT_TRUE(IsSheetCell(1048576, 16384));
    EXPECT_FALSE(IsSheetCell(0, 1));
    EXPECT_FALSE(IsSheetCell(1, 0));
    EXPECT_FALSE(IsSheetCell(1048577, 1));
    EXPECT_FALSE(IsSheetCell(1, 16385));
    // Taken as std::uint32_t, -1 would be 4294967295, which must be refused just as a negative
    // number is.
    EXPECT_FALSE(IsSheetCell(-1, -1));
}

}  // namespace
