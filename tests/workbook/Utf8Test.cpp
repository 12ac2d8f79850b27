/*
 * Checks the conversions between UTF-8 and UTF-16 and the search for the well-formed start of a
 * byte string. Fixed examples come first, then the shared tables of malformed sequences and of
 * well-formed edge cases go through the same functions. The out flags are preset to the opposite
 * of the expected value in most places, so a call that leaves its flag alone is noticed.
 */
#include <gtest/gtest.h>

#include "fixtures/MalformedUtf8.h"
#include "unicode/Utf8.h"

namespace quillmere::workbook {
namespace {

TEST(Utf8, BothWaysWithReplacement) {
    EXPECT_EQ(Utf8FromUtf16(u"a名𠮷"), "a名𠮷");
    EXPECT_EQ(Utf16FromUtf8("a名𠮷"), u"a名𠮷");
    EXPECT_EQ(Utf8FromUtf16(u"x\xD83Dy\xDC00"), "x\uFFFDy\uFFFD");
    EXPECT_EQ(Utf8FromUtf16(u"a\xD83D"), "a\uFFFD");
    // Each length's first and last code point.
    EXPECT_EQ(Utf8FromUtf16(u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"),
              "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
    // Stray continuation, overlong, encoded surrogate, beyond U+10FFFF, cut short.
    EXPECT_EQ(Utf16FromUtf8("\x80"), u"\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
    // A0 may not follow ED, nor 90 follow F4 below, so the lead byte is replaced alone and the
    // bytes after it count as strays.
    EXPECT_EQ(Utf16FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
    // E5 90 is a good start of a three-byte sequence, so it gets one replacement as a whole.
    EXPECT_EQ(Utf16FromUtf8("ab\xE5\x90"), u"ab\uFFFD");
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

TEST(Utf8, ReplacesEachMalformedSequenceAndSaysSo) {
    for (const test::MalformedUtf8& c : test::MalformedUtf8Cases()) {
        SCOPED_TRACE(c.Name);
        bool wellFormed = true;
        // The letters on both sides show that decoding resumes right after the bad sequence and
        // does not swallow the z.
        EXPECT_EQ(Utf16FromUtf8("a" + c.Bytes + "z", wellFormed), u"a" + c.Replaced + u"z");
        EXPECT_FALSE(wellFormed);
        EXPECT_EQ(Utf16FromUtf8(c.Bytes, wellFormed), c.Replaced);
        EXPECT_FALSE(wellFormed);
        // Past the fast path for ASCII, and appended after earlier text.
        std::u16string out = u"before";
        EXPECT_FALSE(AppendUtf16FromUtf8("0123456789" + c.Bytes, out));
        EXPECT_EQ(out, u"before0123456789" + c.Replaced);
    }
}

TEST(Utf8, WellFormedPrefixStopsAtTheFirstMalformedSequence) {
    for (const test::MalformedUtf8& c : test::MalformedUtf8Cases()) {
        SCOPED_TRACE(c.Name);
        bool cutShort = true;
        // The z after the bad bytes means that the input did not end inside a sequence, so
        // cutShort must become false even for sequences that are merely incomplete.
        EXPECT_EQ(WellFormedUtf8Prefix("abc" + c.Bytes + "z", cutShort), 3u);
        EXPECT_FALSE(cutShort);
        EXPECT_EQ(WellFormedUtf8Prefix("abcdefghij" + c.Bytes, cutShort), 10u);
        // Here the bad bytes end the input, so the answer depends on whether they could still have
        // been completed.
        EXPECT_EQ(cutShort, c.CutShortAtEnd);
    }
}

TEST(Utf8, DecodesTheEdgesOfTheRules) {
    for (const test::WellFormedUtf8& c : test::WellFormedUtf8Edges()) {
        SCOPED_TRACE(c.Name);
        bool wellFormed = false;
        EXPECT_EQ(Utf16FromUtf8(c.Bytes, wellFormed), c.Text);
        EXPECT_TRUE(wellFormed);
        EXPECT_EQ(Utf8FromUtf16(c.Text), c.Bytes);
        bool cutShort = true;
        EXPECT_EQ(WellFormedUtf8Prefix(c.Bytes, cutShort), c.Bytes.size());
        EXPECT_FALSE(cutShort);
        // Each shorter beginning of a sequence is a good start cut short.
        if (static_cast<unsigned char>(c.Bytes[0]) < 0x80) continue;
        // Relies on c.Bytes being a single sequence: with two, a cut after the first would give a
        // prefix longer than 0.
        for (std::size_t cut = 1; cut < c.Bytes.size(); ++cut) {
            EXPECT_EQ(WellFormedUtf8Prefix(c.Bytes.substr(0, cut), cutShort), 0u) << cut;
            EXPECT_TRUE(cutShort) << cut;
        }
    }
}

}  // namespace
}  // namespace quillmere::workbook
