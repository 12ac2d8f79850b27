/*
 * Checks how CsvFieldReader cuts a text into fields and lines, one field for each call of Next. A
 * helper drains the reader and rebuilds the lines from its end-of-line flag, and a table of texts
 * compares the result with the expected lines. A second test calls Next by hand for what the
 * helper hides: appending to the caller's string, and the calls after the last field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbook/csv/CsvFieldReader.h"

namespace quillmere::workbook {
namespace {

using Lines = std::vector<std::vector<std::u16string>>;

// Every field the reader gives, line by line.
Lines Split(std::u16string_view text, char16_t separator) {
    Lines lines;
    CsvFieldReader reader(text, separator);
    bool startsLine = true;
    std::u16string field;
    bool endsLine = false;
    while (reader.Next(field, endsLine)) {
        // A line is opened only when a field for it has arrived, so "a\n" gives one line and no
        // empty second one. The first pass must come through here, since lines.back() needs an
        // element.
        if (startsLine) lines.emplace_back();
        lines.back().push_back(field);
        // Next appends, so without this "a,b" would come out as "a" and "ab".
        field.clear();
        startsLine = endsLine;
    }
    // Holds for an empty text too: the loop never runs and the starting value stays.
    EXPECT_TRUE(startsLine) << "the last field did not end its line";
    return lines;
}

TEST(CsvFieldReader, SplitsFieldsAndLines) {
    const struct {
        const char* Name;
        std::u16string Text;
        char16_t Separator;
        // No lines ({}) differs from one line holding one empty field ({{u""}}), as the empty text
        // and the lone line end show.
        Lines Expected;
    } cases[] = {
        {"empty text", u"", u',', {}},
        {"last line without line end", u"a,b,c", u',', {{u"a", u"b", u"c"}}},
        {"CR LF, and no line after the last", u"a,b\r\nc,d\r\n", u',', {{u"a", u"b"}, {u"c", u"d"}}},
        {"LF, CR and CR LF mixed", u"a\nb\rc\r\nd", u',', {{u"a"}, {u"b"}, {u"c"}, {u"d"}}},
        {"LF CR is two line ends", u"a\n\rb", u',', {{u"a"}, {u""}, {u"b"}}},
        {"empty line inside", u"a\n\nb\n", u',', {{u"a"}, {u""}, {u"b"}}},
        {"a line end alone", u"\r\n", u',', {{u""}}},
        {"empty fields", u",,", u',', {{u"", u"", u""}}},
        {"trailing separator", u"a,b,\nc", u',', {{u"a", u"b", u""}, {u"c"}}},
        {"quoted separator", u"\"a,b\",c", u',', {{u"a,b", u"c"}}},
        {"doubled quotes", u"\"say \"\"hi\"\"\",x", u',', {{u"say \"hi\"", u"x"}}},
        {"quoted empty and a lone quote", u"\"\",\"\"\"\"", u',', {{u"", u"\""}}},
        {"line breaks inside quotes kept as they are",
         u"\"one\r\ntwo\nthree\rfour\",x\r\ny",
         u',',
         {{u"one\r\ntwo\nthree\rfour", u"x"}, {u"y"}}},
        {"stray quote in an unquoted field is text", u"a\"b,c\"", u',', {{u"a\"b", u"c\""}}},
        {"text after the closing quote is kept", u"\"a\"b\"c\",d", u',', {{u"ab\"c\"", u"d"}}},
        {"quote never closed takes the rest", u"x,\"open\nend,y", u',', {{u"x", u"open\nend,y"}}},
        {"quote opens only at the field's start", u" \"a,b\" ", u',', {{u" \"a", u"b\" "}}},
        {"nothing trimmed or converted", u" 001 ,1e3,=1+1,\t", u',', {{u" 001 ", u"1e3", u"=1+1", u"\t"}}},
        {"tab separator", u"a\tb,c\t\"d\te\"\n", u'\t', {{u"a", u"b,c", u"d\te"}}},
        {"tabs are text beside commas", u"a\tb,c", u',', {{u"a\tb", u"c"}}},
        {"Japanese and a surrogate pair", u"出席番号,𠮷野", u',', {{u"出席番号", u"𠮷野"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.Text, c.Separator), c.Expected) << c.Name;
}

TEST(CsvFieldReader, AppendsToTheCallersTextAndStaysDoneAtTheEnd) {
    CsvFieldReader reader(u"b,", u',');
    std::u16string out = u"a";
    // Starts as the opposite of the expected answer, so the check below proves that Next sets it.
    bool endsLine = true;
    ASSERT_TRUE(reader.Next(out, endsLine));
    EXPECT_EQ(out, u"ab");
    EXPECT_FALSE(endsLine);
    ASSERT_TRUE(reader.Next(out, endsLine));  // the empty field after the separator
    EXPECT_EQ(out, u"ab");
    EXPECT_TRUE(endsLine);
    EXPECT_FALSE(reader.Next(out, endsLine));
    EXPECT_FALSE(reader.Next(out, endsLine));
    EXPECT_EQ(out, u"ab");
}

}  // namespace
}  // namespace quillmere::workbook
