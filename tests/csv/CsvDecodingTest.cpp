#include <gtest/gtest.h>

#include <string>

#include "fixtures/MalformedUtf8.h"
#include "platform/Cp932Decoding.h"
#include "workbook/csv/CsvDecoding.h"

namespace quillmere::workbook {
namespace {

// "出席番号" in Shift_JIS.
const std::string kAttendanceNumberSjis = "\x8F\x6F\x90\xC8\x94\xD4\x8D\x86";

std::u16string Decoded(const std::string& bytes) {
    std::u16string text = u"not set";
    std::string error;
    EXPECT_TRUE(DecodeCsvBytes(bytes, text, error)) << error;
    return text;
}

TEST(CsvDecoding, ChoosesUtf8OrCp932ByTheBytes) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::u16string Expected;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "ID,name\r\n", u"ID,name\r\n"},
        {"UTF-8 with BOM, the mark dropped", "\xEF\xBB\xBF出席番号,𠮷", u"出席番号,𠮷"},
        {"UTF-8 without BOM", "出席番号,𠮷", u"出席番号,𠮷"},
        {"the BOM alone", "\xEF\xBB\xBF", u""},
        {"a BOM keeps UTF-8 even when bytes are broken",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b\x8F\x6F",
         u"a\uFFFDb\uFFFDo"},
        {"a second BOM is text", "\xEF\xBB\xBF\xEF\xBB\xBFx", u"\uFEFFx"},
        {"CP932", kAttendanceNumberSjis + ",001", u"出席番号,001"},
        // One byte that is not UTF-8 makes the whole file CP932; 0x8D before a comma
        // begins no character.
        {"CP932 after UTF-8-looking text", "\xE5\x90\x8D," + kAttendanceNumberSjis, u"蜷\uFFFD,出席番号"},
        {"CP932 half-width katakana", "\xB1\xB2\xB3", u"ｱｲｳ"},
        {"CP932 keeps ASCII as it is", "\\~\x81\x5F\x81\x60", u"\\~＼～"},
        {"CP932 NEC and IBM extensions, user-defined area", "\x87\x40\xFB\xFC\xF0\x40", u"①髙\uE000"},
        {"CP932 bytes it cannot decode",
         "a\x80"
         "b\xA0"
         "c\xFD\xFE\xFF\x81\x20"
         "d\x81",
         u"a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD d\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(Decoded(c.Bytes), c.Expected) << c.Name;
}

// A file with a malformed UTF-8 sequence (an overlong form, a surrogate...)
// is not UTF-8: without the byte-order mark it is read as CP932, with it
// each malformed sequence becomes U+FFFD.
TEST(CsvDecoding, MalformedUtf8IsNotUtf8) {
    for (const test::MalformedUtf8& c : test::MalformedUtf8Cases()) {
        SCOPED_TRACE(c.Name);
        const std::string bytes = "ID,\xE5\x90\x8D\r\nx" + c.Bytes + ",1\r\n";
        std::u16string cp932;
        std::string error;
        ASSERT_TRUE(platform::DecodeCp932(bytes, cp932, error)) << error;
        EXPECT_EQ(Decoded(bytes), cp932);
        EXPECT_EQ(Decoded("\xEF\xBB\xBF" + bytes), u"ID,名\r\nx" + c.Replaced + u",1\r\n");
    }
}

}  // namespace
}  // namespace quillmere::workbook
