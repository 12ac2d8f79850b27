/*
 * Checks the text that each kind of CellValue gives under several locales. The tests build values
 * with the Of functions and pass them to TextOf, which runs CellValueText and reports a missing
 * text as a failure. Values that must have no text go to CellValueText directly for that reason.
 * The locales all start from a default TextLocale, which gives the Japanese forms, and override
 * just the fields they need.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "workbook/values/CellValueText.h"

namespace quillmere::workbook {
namespace {

const TextLocale kJapanese;

// The decimal separator is not set here, so it stays at the default.
TextLocale UnitedStatesLike() {
    TextLocale l;
    l.ShortDate = u"M/d/yyyy";
    l.LongTime = u"h:mm:ss tt";
    l.AmDesignator = u"AM";
    l.PmDesignator = u"PM";
    return l;
}

// Doubled letters such as dd and HH pad to two digits, which is why 9:05 is expected as 09:05:00
// under this locale.
TextLocale CommaLocale() {
    TextLocale l;
    l.DecimalSeparator = u",";
    l.ShortDate = u"dd.MM.yyyy";
    l.LongTime = u"HH:mm:ss";
    return l;
}

// A gtest ASSERT cannot be used in a function that returns a value, so this one records the
// failure and hands back a marker that fails the caller's comparison as well.
std::u16string TextOf(const CellValue& v, const TextLocale& locale = kJapanese) {
    const auto text = CellValueText(v, locale);
    EXPECT_TRUE(text.has_value());
    return text.value_or(u"<failed>");
}

TEST(CellValueText, EveryKind) {
    EXPECT_EQ(TextOf(CellValue{}), u"");
    EXPECT_EQ(TextOf(CellValue::OfText(u"山田 太郎 𠮷野家")), u"山田 太郎 𠮷野家");
    EXPECT_EQ(TextOf(CellValue::OfNumber(20210001)), u"20210001");
    EXPECT_EQ(TextOf(CellValue::OfBoolean(true)), u"True");
    EXPECT_EQ(TextOf(CellValue::OfBoolean(false)), u"False");
    EXPECT_EQ(TextOf(CellValue::OfDate(43931)), u"2020/04/10");
    EXPECT_EQ(TextOf(CellValue::OfCurrency(12345000)), u"1234.5");

    for (const CellValue& v : {CellValue::OfError(0x2A), CellValue::OfError(0x07), CellValue::OfNull(),
                               CellValue::OfNumber(NAN), CellValue::OfDate(3e6)}) {
        // The text starts out filled to show that a refused append leaves it whole. The date 3e6
        // is refused because it lies past the last day, 2958465.
        std::u16string out = u"earlier";
        EXPECT_FALSE(AppendCellValueText(v, kJapanese, out));
        EXPECT_EQ(out, u"earlier");
        EXPECT_FALSE(CellValueText(v, kJapanese).has_value());
    }
}

// Zeros at the end of the fraction are dropped, so 12300 gives 1.23 and 10000 gives 1 without a
// separator. For -1 the sign must survive although the whole part is 0. The smallest value has no
// positive counterpart in 64 bits, so negating it as it stands would overflow.
TEST(CellValueText, Currency) {
    const struct {
        std::int64_t TenThousandths;
        const char16_t* Expected;
    } cases[] = {
        {0, u"0"},
        {10000, u"1"},
        {-15000, u"-1.5"},
        {1, u"0.0001"},
        {-1, u"-0.0001"},
        {12300, u"1.23"},
        {12345678, u"1234.5678"},
        {10000000000000, u"1000000000"},  // no grouping, no sign
        {std::numeric_limits<std::int64_t>::max(), u"922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), u"-922337203685477.5808"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(CellValue::OfCurrency(c.TenThousandths)), c.Expected);
    EXPECT_EQ(TextOf(CellValue::OfCurrency(-25000), CommaLocale()), u"-2,5");
}

// Adds the time to the day as a fraction: 9:05:00 is 32700 of 86400 seconds. The second may itself
// have a fraction, which the rounding cases use.
double At(double day, int hour, int minute, double second) {
    return day + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// Midnight is left out after a date, so 0.4 seconds past it rounds down to the date alone.
// 23:59:59.7 rounds up to a full day: on day 43931 it gives the next date, and on day 0 it gives
// 1899/12/31 instead of a time. In -1.25 the day is -1 and the .25 still means 6:00.
TEST(CellValueText, DatesInTheJapaneseForms) {
    const struct {
        double Ole;
        const char16_t* Expected;
    } cases[] = {
        {43931, u"2020/04/10"},
        {43931.5, u"2020/04/10 12:00:00"},
        {At(43931, 9, 5, 0), u"2020/04/10 9:05:00"},
        {At(43931, 23, 59, 59), u"2020/04/10 23:59:59"},
        {0.5, u"12:00:00"},  // day part zero: the time alone
        {At(0, 9, 5, 7), u"9:05:07"},
        {0, u"0:00:00"},
        // The time of day rounds to the nearest second, carrying into the day.
        {At(43931, 9, 0, 59.6), u"2020/04/10 9:01:00"},
        {At(43931, 0, 0, 0.4), u"2020/04/10"},
        {At(43931, 23, 59, 59.7), u"2020/04/11"},
        {At(0, 23, 59, 59.7), u"1899/12/31"},
        // Around the start of the count and the leap years.
        {1, u"1899/12/31"},
        {2, u"1900/01/01"},
        {60, u"1900/02/28"},
        {61, u"1900/03/01"},
        {36585, u"2000/02/29"},
        {-1.25, u"1899/12/29 6:00:00"},  // before day 0 the time still runs forward
        {-657434, u"0100/01/01"},
        {2958465, u"9999/12/31"},
        {At(2958465, 23, 59, 59), u"9999/12/31 23:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(CellValue::OfDate(c.Ole)), c.Expected) << c.Ole;

    // The first two lie one day outside the range at either end.
    for (double outside : {2958466.0, -657435.0, double(NAN), double(INFINITY)})
        EXPECT_FALSE(CellValueText(CellValue::OfDate(outside), kJapanese).has_value()) << outside;
}

TEST(CellValueText, DatesInOtherForms) {
    const TextLocale us = UnitedStatesLike();
    // h counts in twelves and tt adds the half of the day, so 21:05 becomes 9:05 PM. Hours 0 and
    // 12 are both written as 12.
    EXPECT_EQ(TextOf(CellValue::OfDate(At(43931, 9, 5, 0)), us), u"4/10/2020 9:05:00 AM");
    EXPECT_EQ(TextOf(CellValue::OfDate(At(43931, 21, 5, 0)), us), u"4/10/2020 9:05:00 PM");
    EXPECT_EQ(TextOf(CellValue::OfDate(0.5), us), u"12:00:00 PM");
    EXPECT_EQ(TextOf(CellValue::OfDate(0), us), u"12:00:00 AM");

    const TextLocale comma = CommaLocale();
    EXPECT_EQ(TextOf(CellValue::OfDate(At(43931, 9, 5, 0)), comma), u"10.04.2020 09:05:00");
    EXPECT_EQ(TextOf(CellValue::OfNumber(2.5), comma), u"2,5");
    EXPECT_EQ(TextOf(CellValue::OfNumber(43931.5), comma), u"43931,5");

    TextLocale quoted;
    quoted.ShortDate = u"yyyy'年'M'月'd'日' yy y";
    quoted.LongTime = u"H'時'mm'分' t";
    // Quoted text is copied as it stands. For 2020 both yy and y give 20, and a single t takes
    // just the first character of the designator.
    EXPECT_EQ(TextOf(CellValue::OfDate(At(43931, 9, 5, 0)), quoted), u"2020年4月10日 20 20 9時05分 午");
}

}  // namespace
}  // namespace quillmere::workbook
