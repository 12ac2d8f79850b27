#include <gtest/gtest.h>

#include "workbook/text/Utf8.h"

namespace quillmere::workbook {
namespace {

TEST(Utf8, BothWaysWithReplacement) {
    EXPECT_EQ(Utf8FromUtf16(u"a名𠮷"), "a名𠮷");
    EXPECT_EQ(Utf16FromUtf8("a名𠮷"), u"a名𠮷");
    EXPECT_EQ(Utf8FromUtf16(u"x\xD83Dy\xDC00"), "x\uFFFDy\uFFFD");
    // Stray continuation, overlong, encoded surrogate, beyond U+10FFFF, cut short.
    EXPECT_EQ(Utf16FromUtf8("\x80"), u"\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("ab\xE5\x90"), u"ab\uFFFD\uFFFD");
}

TEST(Utf8, TellsWhetherTheBytesWereWellFormed) {
    bool wellFormed = false;
    // U+FFFD written in the text is well-formed: only a made replacement counts.
    EXPECT_EQ(Utf16FromUtf8("a\uFFFD𠮷", wellFormed), u"a\uFFFD𠮷");
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(Utf16FromUtf8("", wellFormed), u"");
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(Utf16FromUtf8("ok\x82\xA0", wellFormed), u"ok\uFFFD\uFFFD");
    EXPECT_FALSE(wellFormed);
}

}  // namespace
}  // namespace quillmere::workbook
