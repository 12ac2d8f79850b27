/*
 * Checks which cell texts read as a 32-bit count and which text comes next: one table pairs
 * accepted texts with their successors, and one list holds texts that parser and successor must
 * both refuse.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/table/AnswerCount.h"
#include "unicode/Utf8.h"

namespace quillmere {
namespace {

// An empty cell counts as zero. Hex may start with $, x or 0x after a sign, and the result is
// decimal: "-$10" is -16, so "-15" follows.
TEST(AnswerCount, NextCountOfConvertibleTexts) {
    const struct {
        Text cell;
        Text next;
    } cases[] = {
        {u"", u"1"},
        {u"1", u"2"},
        {u"  7", u"8"},
        {u"+3", u"4"},
        {u"-1", u"0"},
        {u"007", u"8"},
        {u"$A", u"11"},
        {u"xff", u"256"},
        {u"0x10", u"17"},
        {u"0X1f", u"32"},
        {u"-$10", u"-15"},
        {u"-2147483648", u"-2147483647"},
        {u"2147483646", u"2147483647"},
        {u"2147483647", u"2147483648"},  // no wrap past the top of the range
    };
    for (const auto& c : cases) EXPECT_EQ(NextAnswerCount(c.cell), c.next) << Utf8FromUtf16(c.cell);
}

TEST(AnswerCount, TextsThatAreNotIntegersHaveNoNextCount) {
    // Leading spaces are accepted, but not a trailing one or a tab. x80000000 is 2147483648, one
    // past the top, so it is refused instead of wrapping to a negative.
    const Text cases[] = {u" ", u"1 ", u"abc", u"1.0", u"2147483648", u"-2147483649", u"0x",
                          u"$", u"+",  u"--1", u"１",  u"\t1",        u"x80000000",   u"1e3"};
    for (const Text& cell : cases) {
        std::int32_t ignored;
        EXPECT_FALSE(ParseAnswerCount(cell, ignored)) << Utf8FromUtf16(cell);
        EXPECT_EQ(NextAnswerCount(cell), std::nullopt) << Utf8FromUtf16(cell);
    }
}

}  // namespace
}  // namespace quillmere
