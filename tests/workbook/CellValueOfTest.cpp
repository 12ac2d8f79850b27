/*
 * Checks how a stored cell becomes a value, first through the date and currency conversions by
 * themselves and then through whole cells. The fixture builds one sheet row with SheetBuilder, and
 * its tests find a cell by column and pass it to Value2Of or ValueOf. Texts sends both results on
 * through CellValueText, so that they can be compared side by side. Value2 keeps the stored
 * number, while Value turns a number with a date or currency format into that kind when the kind
 * can hold it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "fixtures/FakeWorkbookSource.h"
#include "workbook/values/CellValueOf.h"
#include "workbook/values/CellValueText.h"

namespace quillmere::workbook {
namespace {

using namespace test;

// The 1900 system counts a 29 February 1900, so serials from 1 up to that day move on by one, and
// 60 itself has no date. The 1904 system adds 1462 days: 42469 + 1462 = 43931. Serials from 0 to
// below 1 carry no day and are not shifted, so 0.25 does not become 1462.25. The upper bound holds
// after the shift: 2958466 - 1462 would land one day past the last.
TEST(OleDateFromSerial, BothDateSystems) {
    const struct {
        double Serial;
        bool Date1904;
        bool Converts;
        double Ole;
    } cases[] = {
        {43931, false, true, 43931},      // 10 April 2020
        {43931.5, false, true, 43931.5},  // and noon
        {61, false, true, 61},            // 1 March 1900: from here on the counts agree
        {59, false, true, 60},            // 28 February 1900
        {1, false, true, 2},              // 1 January 1900
        {1.75, false, true, 2.75},
        {60, false, false, 0},  // 29 February 1900, a day that never was
        {60.5, false, false, 0},
        {0.5, false, true, 0.5},  // a time alone
        {0, false, true, 0},
        {-1, false, false, 0},
        {2958465.5, false, true, 2958465.5},  // 31 December 9999
        {2958466, false, false, 0},
        {42469, true, true, 43931},  // 10 April 2020 counted from 1904
        {1, true, true, 1463},
        {0.25, true, true, 0.25},  // a time alone in either system
        {2958466 - 1462, true, false, 0},
        {NAN, false, false, 0},
        {INFINITY, true, false, 0},
    };
    for (const auto& c : cases) {
        // A marker that no case converts to: it shows that a refusal leaves the output as it was.
        double ole = -12345;
        EXPECT_EQ(OleDateFromSerial(c.Serial, c.Date1904, ole), c.Converts) << c.Serial << " " << c.Date1904;
        EXPECT_EQ(ole, c.Converts ? c.Ole : -12345) << c.Serial << " " << c.Date1904;
    }
}

// The result counts ten-thousandths. 1.03125 and 1.09375 are exact in binary, so their products
// 10312.5 and 10937.5 are true ties. 9e14 gives 9e18, which fits in 64 bits, while 1e15 would give
// 1e19, which does not.
TEST(CurrencyFromNumber, RoundsHalfToEvenAndStaysInRange) {
    const struct {
        double Value;
        bool Converts;
        std::int64_t Expected;
    } cases[] = {
        {1234.5678, true, 12345678},
        {-2.5, true, -25000},
        {1.03125, true, 10312},  // 10312.5: to the even neighbour
        {1.09375, true, 10938},  // 10937.5
        {-1.03125, true, -10312},
        {0.00004, true, 0},
        {9e14, true, 9000000000000000000},
        {1e15, false, 0},
        {-1e15, false, 0},
        {NAN, false, 0},
    };
    for (const auto& c : cases) {
        std::int64_t cy = -7;
        EXPECT_EQ(CurrencyFromNumber(c.Value, cy), c.Converts) << c.Value;
        EXPECT_EQ(cy, c.Converts ? c.Expected : -7) << c.Value;
    }
}

// One sheet row holding a cell of every stored kind.
class StoredValues : public ::testing::Test {
protected:
    void SetUp() override {
        // SharedCell(6, 1) below picks the second string, as the index counts from 0. That
        // character takes two UTF-16 units.
        shared_ = {u"名前", u"𠮷"};
        SheetBuilder b;
        b.Add(1, NumberCell(1, 43931, FormatKind::Date));
        b.Add(1, NumberCell(2, 43931.5, FormatKind::Date));
        b.Add(1, NumberCell(3, 0.5, FormatKind::Date));
        b.Add(1, NumberCell(4, 1234.56785, FormatKind::Currency));
        b.Add(1, NumberCell(5, 20210001));
        b.Add(1, SharedCell(6, 1));
        b.AddLocalString(1, BlankCell(7), u"inline");
        b.Add(1, BooleanCell(8, true));
        b.Add(1, ErrorCell(9, 0x2A));
        b.Add(1, BlankCell(10));
        // This cell and the next two hold numbers that their format's kind has no value for: the
        // day that never was, a negative serial, and an amount too large for currency.
        b.Add(1, NumberCell(11, 60, FormatKind::Date));
        b.Add(1, NumberCell(12, -1, FormatKind::Date));
        b.Add(1, NumberCell(13, 1e16, FormatKind::Currency));
        b.Add(1, NumberCell(14, 1.03125, FormatKind::Currency));
        ASSERT_TRUE(b.Finish(&shared_, sheet_));
    }

    // The text of column col as "Value2" and as "Value"; "<fails>" where there is none.
    std::pair<std::u16string, std::u16string> Texts(int col, bool date1904 = false) const {
        // The result goes on unchecked, because a column without a cell must read as empty in both
        // forms.
        const StoredCell* cell = sheet_.Find(1, col);
        const auto value2 = CellValueText(Value2Of(sheet_, cell), locale_);
        const auto value = CellValueText(ValueOf(sheet_, cell, date1904), locale_);
        // The marker keeps a value without text, such as an error, apart from an empty cell, whose
        // text is u"".
        return {value2.value_or(u"<fails>"), value.value_or(u"<fails>")};
    }

    StringTable shared_;
    SheetData sheet_;
    TextLocale locale_;
};

TEST_F(StoredValues, Value2KeepsNumbersAndValueFollowsTheFormat) {
    using P = std::pair<std::u16string, std::u16string>;
    EXPECT_EQ(Texts(1), P(u"43931", u"2020/04/10"));
    EXPECT_EQ(Texts(2), P(u"43931.5", u"2020/04/10 12:00:00"));
    EXPECT_EQ(Texts(3), P(u"0.5", u"12:00:00"));
    // Value2 shows all five decimals, Value just the four that currency can hold.
    EXPECT_EQ(Texts(4), P(u"1234.56785", u"1234.5678"));
    EXPECT_EQ(Texts(5), P(u"20210001", u"20210001"));
    EXPECT_EQ(Texts(6), P(u"𠮷", u"𠮷"));
    EXPECT_EQ(Texts(8), P(u"True", u"True"));
    EXPECT_EQ(Texts(9), P(u"<fails>", u"<fails>"));
    EXPECT_EQ(Texts(10), P(u"", u""));
    EXPECT_EQ(Texts(99), P(u"", u""));  // no cell at all
    // What the date and currency kinds cannot hold stays a number.
    EXPECT_EQ(Texts(11), P(u"60", u"60"));
    EXPECT_EQ(Texts(12), P(u"-1", u"-1"));
    EXPECT_EQ(Texts(13), P(u"1E16", u"1E16"));
    EXPECT_EQ(Texts(14), P(u"1.03125", u"1.0312"));
}

TEST_F(StoredValues, TheKindsThatValueHandsOver) {
    // Text cannot tell a currency amount from a number with the same digits, so the kinds are
    // compared directly.
    EXPECT_EQ(ValueOf(sheet_, sheet_.Find(1, 1), false).Kind, CellKind::Date);
    EXPECT_EQ(ValueOf(sheet_, sheet_.Find(1, 4), false).Kind, CellKind::Currency);
    EXPECT_EQ(Value2Of(sheet_, sheet_.Find(1, 1)).Kind, CellKind::Number);
    EXPECT_EQ(Value2Of(sheet_, sheet_.Find(1, 4)).Kind, CellKind::Number);
    EXPECT_EQ(Value2Of(sheet_, sheet_.Find(1, 7)).Text, u"inline");
    EXPECT_EQ(Value2Of(sheet_, sheet_.Find(1, 9)).Kind, CellKind::Error);
    // The error's code travels in Flag, even though the value has no text.
    EXPECT_EQ(Value2Of(sheet_, sheet_.Find(1, 9)).Flag, 0x2A);
}

TEST_F(StoredValues, Date1904CountsFromAnotherDay) {
    using P = std::pair<std::u16string, std::u16string>;
    // The stored 43931 becomes 43931 + 1462 = 45393, four years and a day later than in the 1900
    // system. Value2 does not change.
    EXPECT_EQ(Texts(1, true), P(u"43931", u"2024/04/11"));
    EXPECT_EQ(Texts(3, true), P(u"0.5", u"12:00:00"));
}

}  // namespace
}  // namespace quillmere::workbook
