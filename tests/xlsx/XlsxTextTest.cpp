// Texts of string items: UTF-8 to UTF-16 with replacement, then _xHHHH_.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/MalformedUtf8.h"
#include "workbook/xlsx/XlsxText.h"

namespace {

using quillmere::workbook::XstringText;

TEST(XstringText, DecodesEveryLengthAndReplacesWhatIsMalformed) {
    const struct {
        const char* Utf8;
        const char16_t* Text;
    } cases[] = {
        {"", u""},
        {"ab c", u"ab c"},
        {"\xC3\xA9t\xC3\xA9", u"été"},
        {"\xE5\x90\x8D\xE5\x89\x8D", u"名前"},
        {"\xF0\xA0\xAE\xB7!", u"𠮷!"},
        // Stray continuation byte, bad lead byte.
        {"a\x80-\xFF", u"a\uFFFD-\uFFFD"},
        // An encoded surrogate: each of its bytes is replaced.
        {"\xED\xA0\x80x", u"\uFFFD\uFFFD\uFFFDx"},
        // A lead byte whose sequence is broken off by an ASCII byte: one
        // replacement for the good start.
        {"\xE5\x90z", u"\uFFFDz"},
        // Cut short at the end: one replacement for the rest.
        {"ab\xE5\x90", u"ab\uFFFD"},
        {"\xF0\xA0\xAE", u"\uFFFD"},
        // Beyond U+10FFFF.
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // ST_Xstring escapes, after decoding.
        {"a_x000D_b_x005F_x0041_", u"a\rb_x0041_"},
        {"\xE5\x90\x8D_x0041_", u"名A"},
    };
    for (const auto& c : cases) EXPECT_EQ(XstringText(c.Utf8), std::u16string(c.Text)) << c.Utf8;
}

TEST(XstringText, ReplacesMalformedUtf8AsTheOneDecoderDoes) {
    for (const quillmere::test::MalformedUtf8& c : quillmere::test::MalformedUtf8Cases())
        EXPECT_EQ(XstringText("a" + c.Bytes + "_x0041_"), u"a" + c.Replaced + u"A") << c.Name;
}

TEST(XstringText, LongTextsComeOutWhole) {
    std::string utf8;
    std::u16string expected;
    for (int i = 0; i < 40000; ++i) {
        utf8 += "\xE3\x81\x82z";
        expected += u"あz";
    }
    EXPECT_EQ(XstringText(utf8), expected);
    EXPECT_EQ(XstringText("short"), u"short");  // after a long one
}

}  // namespace
