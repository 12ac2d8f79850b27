// Which number formats make a number a date or a currency amount.
#include <gtest/gtest.h>

#include "fixtures/SourceChecks.h"
#include "workbook/sheet/NumberFormat.h"

namespace quillmere::workbook {
namespace {

using namespace test;

const char* KindName(FormatKind k) {
    return k == FormatKind::Date ? "Date" : k == FormatKind::Currency ? "Currency" : "Other";
}

TEST(NumberFormat, BuiltinIds) {
    for (int id = 0; id < 200; ++id) {
        const bool date = (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
                          (id >= 50 && id <= 58);
        const bool currency = (id >= 5 && id <= 8) || id == 42 || id == 44;
        const FormatKind expected = date       ? FormatKind::Date
                                    : currency ? FormatKind::Currency
                                               : FormatKind::Other;
        EXPECT_EQ(ClassifyBuiltinFormat(id), expected) << "id " << id;
    }
}

TEST(NumberFormat, CustomCodes) {
    struct Case {
        std::u16string Code;
        FormatKind Kind;
    };
    const Case cases[] = {
        {u"General", FormatKind::Other},
        {u"general", FormatKind::Other},
        {u"0.00", FormatKind::Other},
        {u"#,##0", FormatKind::Other},
        {u"0.00E+00", FormatKind::Other},  // exponent, not era
        {u"##0.0e-0", FormatKind::Other},
        {u"yyyy/mm/dd", FormatKind::Date},
        {u"YYYY-M-D", FormatKind::Date},
        {u"h:mm:ss", FormatKind::Date},
        {u"[h]:mm", FormatKind::Date},  // elapsed time
        {u"[mm]:ss", FormatKind::Date},
        {u"[ss]", FormatKind::Date},
        {u"[Red]0.00", FormatKind::Other},  // d inside a bracket is no day
        {u"[$-411]0", FormatKind::Other},   // locale only
        {u"[$-411]ggge\"年\"m\"月\"d\"日\"", FormatKind::Date},
        {u"[$-ja-JP]e/m/d", FormatKind::Date},
        {u"\"day\"0", FormatKind::Other},               // quoted text
        {u"\\d0", FormatKind::Other},                   // escaped letter
        {u"0_m", FormatKind::Other},                    // padding the width of m
        {u"0*s", FormatKind::Other},                    // fill character
        {u"\\¥#,##0;\\¥-#,##0", FormatKind::Currency},  // as Japanese Excel writes it
        {u"¥#,##0", FormatKind::Currency},
        {u"￥#,##0", FormatKind::Currency},
        {u"$#,##0.00", FormatKind::Currency},
        {u"#,##0 €", FormatKind::Currency},
        {u"£0.00", FormatKind::Currency},
        {u"\"¥\"#,##0", FormatKind::Other},  // a quoted sign is text
        {u"[$€-407] #,##0.00", FormatKind::Currency},
        {u"[$USD] 0", FormatKind::Currency},
        {u"[$-409]#,##0", FormatKind::Other},  // empty symbol
        {u"$yyyy", FormatKind::Date},          // the date test comes first
        {u"\"unterminated", FormatKind::Other},
        {u"", FormatKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(KindName(ClassifyFormatCode(c.Code)), KindName(c.Kind)) << Utf8(c.Code);
}

}  // namespace
}  // namespace quillmere::workbook
