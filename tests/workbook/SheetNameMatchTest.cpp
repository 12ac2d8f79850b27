/*
 * Runs SheetNamesEqual over a table of name pairs with the answer expected for each, so a new rule
 * needs just a new row.
 */
#include <gtest/gtest.h>

#include "unicode/Utf8.h"
#include "workbook/text/SheetNameMatch.h"

namespace quillmere::workbook {
namespace {

// Case is folded one code point to one, so ß and SS stay different, while a surrogate pair folds
// as a unit: U+10428 equals U+10400.
TEST(SheetNamesEqual, IgnoresCaseInEveryScript) {
    const struct {
        const char16_t* A;
        const char16_t* B;
        bool Equal;
    } cases[] = {
        {u"Form1", u"form1", true},
        {u"Form1", u"FORM1", true},
        {u"ｆｏｒｍ１", u"ＦＯＲＭ１", true},  // full-width letters
        {u"Σύνολο", u"ΣΎΝΟΛΟ", true},
        {u"Лист1", u"ЛИСТ1", true},
        {u"Élèves", u"éLÈVES", true},
        {u"\U00010428x", u"\U00010400X", true},  // Deseret, beyond the BMP
        {u"名簿", u"名簿", true},
        {u"", u"", true},
        {u"Form1", u"Form2", false},
        {u"Form", u"Form1", false},
        {u"Form1", u"Form", false},
        {u"ß", u"SS", false},
        {u"\xD800", u"\xD801", false},  // lone surrogates compare as they stand
        {u"\xD800", u"\xD800", true},
    };
    for (const auto& c : cases) EXPECT_EQ(SheetNamesEqual(c.A, c.B), c.Equal) << Utf8FromUtf16(c.A);
}

}  // namespace
}  // namespace quillmere::workbook
