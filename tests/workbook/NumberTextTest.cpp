#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "workbook/values/NumberText.h"

namespace quillmere::workbook {
namespace {

std::u16string Text(double value, std::u16string_view separator = u".") {
    std::u16string out;
    EXPECT_TRUE(AppendNumberText(value, separator, out));
    return out;
}

struct Case {
    double Value;
    const char16_t* Expected;
};

TEST(NumberText, GeneralFormatWithFifteenDigits) {
    const Case cases[] = {
        // The documented examples.
        {20210001, u"20210001"},
        {2.5, u"2.5"},
        {-2.5, u"-2.5"},
        {1.0 / 3, u"0.333333333333333"},
        {0.1 + 0.2, u"0.3"},
        {0.05, u"0.05"},
        {0.0001, u"0.0001"},
        {0.00001, u"1E-5"},
        {999999999999999, u"999999999999999"},
        {1e15, u"1E15"},
        {123456789012345678.0, u"1.23456789012346E17"},
        {43931.5, u"43931.5"},
        {1234567890123456, u"1.23456789012346E15"},
        // Zero of either sign, whole numbers, the edges of the fixed form.
        {0.0, u"0"},
        {-0.0, u"0"},
        {-20210001, u"-20210001"},
        {100, u"100"},
        {1e14, u"100000000000000"},
        {0.00012345, u"0.00012345"},
        {0.000012345, u"1.2345E-5"},
        {1.5e-7, u"1.5E-7"},
        {1e21, u"1E21"},
        {-1e-10, u"-1E-10"},
        // A 16th digit of 5 or more carries, all the way out of the first digit.
        {999999999999999.5, u"1E15"},
        {0.99999999999999999, u"1"},
        {0.0999999999999999999, u"0.1"},
        {999999999999999.4, u"999999999999999"},
        // Two stages: 18 digits first, so ...4999... rounds up where one stage would not.
        {1.234567890123905, u"1.23456789012391"},
        {0.1000000000000075, u"0.100000000000008"},
        {43931.12300000705, u"43931.1230000071"},
        // The ends of the double range.
        {DBL_MAX, u"1.79769313486232E308"},
        {5e-324, u"4.94065645841247E-324"},
        {-DBL_MIN, u"-2.2250738585072E-308"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.Value), c.Expected) << c.Value;
}

TEST(NumberText, UsesTheLocaleSeparatorAndAppends) {
    EXPECT_EQ(Text(2.5, u","), u"2,5");
    EXPECT_EQ(Text(1.5e-7, u","), u"1,5E-7");
    EXPECT_EQ(Text(-0.0001, u","), u"-0,0001");
    EXPECT_EQ(Text(20210001, u","), u"20210001");

    std::u16string out = u"x";
    ASSERT_TRUE(AppendNumberText(2.5, u".", out));
    EXPECT_EQ(out, u"x2.5");
}

TEST(NumberText, RefusesWhatIsNoNumber) {
    for (double v : {double(NAN), double(INFINITY), -double(INFINITY)}) {
        std::u16string out = u"kept";
        EXPECT_FALSE(AppendNumberText(v, u".", out));
        EXPECT_EQ(out, u"kept");
    }
}

}  // namespace
}  // namespace quillmere::workbook
