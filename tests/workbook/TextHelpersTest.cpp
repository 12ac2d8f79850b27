/*
 * Checks the text helpers: sheet name matching, the string table, UTF-8 conversion, and the locale
 * forms made from strftime formats, locale names and the environment. Tables of inputs and results
 * drive several of the tests, and a failure prints the input. The last two tests change
 * environment variables, which the whole process shares, and unset them before they end so that
 * later tests do not see them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "workbook/PosixTextLocale.h"
#include "workbook/SheetNameMatch.h"
#include "workbook/StringTable.h"
#include "workbook/Utf8.h"

namespace quillmere::workbook {
namespace {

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

TEST(StringTable, KeepsEmptyTextsAndTheirOrder) {
    StringTable table{u"", u"名前", u"", u"𠮷x"};
    table.Add(u"last");
    ASSERT_EQ(table.size(), 5u);
    const std::u16string_view expected[] = {u"", u"名前", u"", u"𠮷x", u"last"};
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i], expected[i]) << i;
    // The texts have 0, 2, 0, 3 and 4 UTF-16 units, the 3 being a surrogate pair and x.
    EXPECT_EQ(table.Units(), 9u);
    table.Pending().append(u"made in place");
    table.EndText();
    EXPECT_EQ(table[5], u"made in place");
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.Units(), 0u);
}

TEST(Utf8, BothWaysWithReplacement) {
    EXPECT_EQ(Utf8FromUtf16(u"a名𠮷"), "a名𠮷");
    EXPECT_EQ(Utf16FromUtf8("a名𠮷"), u"a名𠮷");
    // A high surrogate followed by y and a low one with nothing before it make one U+FFFD each,
    // and y itself survives.
    EXPECT_EQ(Utf8FromUtf16(u"x\xD83Dy\xDC00"), "x\uFFFDy\uFFFD");
    // Stray continuation, overlong, encoded surrogate, beyond U+10FFFF, cut short.
    EXPECT_EQ(Utf16FromUtf8("\x80"), u"\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
    // ED may be followed by 80 to 9F alone, so A0 does not continue it and the three bytes are
    // replaced one by one.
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

// Literal letters are quoted so that a picture does not take them for fields. In "%a %d de %B" the
// name %a gives nothing, its space stays bare, %d gives dd, the run " de " is quoted with its
// spaces, and %B again gives nothing.
TEST(PictureFromStrftime, TurnsFormatsIntoPictures) {
    const struct {
        const char* Format;
        const char16_t* Picture;
    } cases[] = {
        {"%m/%d/%Y", u"MM/dd/yyyy"},
        {"%d.%m.%Y", u"dd.MM.yyyy"},
        {"%Y-%m-%d", u"yyyy-MM-dd"},
        {"%F", u"yyyy-MM-dd"},
        {"%D", u"MM/dd/yy"},
        {"%-d/%-m/%y", u"d/M/yy"},
        {"%e/%m/%y", u"d/MM/yy"},
        {"%Y年%m月%d日", u"yyyy年MM月dd日"},
        {"%H:%M:%S", u"HH:mm:ss"},
        {"%T", u"HH:mm:ss"},
        {"%k.%M", u"H.mm"},
        {"%r", u"hh:mm:ss tt"},
        {"%l:%M %p", u"h:mm tt"},
        {"%Ey", u"yy"},
        {"%a %d de %B", u" dd' de '"},  // names have no picture
        {"%Y-%m-%dT%H", u"yyyy-MM-dd'T'HH"},
        {"100%%", u"100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureFromStrftime(c.Format), c.Picture) << c.Format;
}

// The same name goes in for both arguments. C, POSIX, the Japanese names and a locale that does
// not exist must all give what a default TextLocale holds.
TEST(TextLocaleFromNames, KeepsTheJapaneseFormsWhereTheSystemHasNoOthers) {
    const TextLocale japanese;
    for (const char* name :
         {"", "C", "POSIX", "C.UTF-8", "ja_JP.UTF-8", "ja_JP.eucJP", "ja", "xx_NOWHERE.UTF-8"}) {
        const TextLocale l = TextLocaleFromNames(name, name);
        EXPECT_EQ(l.DecimalSeparator, japanese.DecimalSeparator) << name;
        EXPECT_EQ(l.ShortDate, u"yyyy/MM/dd") << name;
        EXPECT_EQ(l.LongTime, u"H:mm:ss") << name;
    }
}

// Locales compiled for the tests with localedef, when the system could.
bool HasTestLocales() {
    // Looks for one category file in each of the two compiled locales and takes it as a sign that
    // the rest of that locale is there.
    const std::string dir = QUILLMERE_TEST_LOCPATH;
    return std::ifstream(dir + "/de_DE.UTF-8/LC_NUMERIC").good() &&
           std::ifstream(dir + "/en_US.UTF-8/LC_TIME").good();
}

TEST(TextLocaleFromEnvironment, TakesTheFormsOfTheNamedLocales) {
    if (!HasTestLocales()) GTEST_SKIP() << "no test locales in " << QUILLMERE_TEST_LOCPATH;
    ::setenv("LOCPATH", QUILLMERE_TEST_LOCPATH, 1);

    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // From here on the checks are EXPECT and not ASSERT: a fatal failure would return before the
    // variables are unset.
    const TextLocale german = TextLocaleFromEnvironment();
    EXPECT_EQ(german.DecimalSeparator, u",");
    EXPECT_EQ(german.ShortDate, u"dd.MM.yyyy");
    EXPECT_EQ(german.LongTime, u"HH:mm:ss");
    ::unsetenv("LC_ALL");

    // LANG for everything but what LC_NUMERIC names.
    ::setenv("LANG", "en_US.UTF-8", 1);
    ::setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    // LC_NUMERIC overrules LANG for its own category, so the comma is German while the date and
    // the twelve-hour time are American.
    const TextLocale mixed = TextLocaleFromEnvironment();
    EXPECT_EQ(mixed.DecimalSeparator, u",");
    EXPECT_EQ(mixed.ShortDate, u"MM/dd/yyyy");
    EXPECT_EQ(mixed.LongTime, u"hh:mm:ss tt");
    EXPECT_EQ(mixed.AmDesignator, u"AM");
    EXPECT_EQ(mixed.PmDesignator, u"PM");
    ::unsetenv("LC_NUMERIC");
    ::unsetenv("LANG");
    ::unsetenv("LOCPATH");
}

TEST(TextLocaleFromEnvironment, ReadsTheVariablesInOrder) {
    // C everywhere: the defaults, whichever variable names it.
    ::setenv("LC_ALL", "C", 1);
    ::setenv("LANG", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(TextLocaleFromEnvironment().ShortDate, u"yyyy/MM/dd");
    ::unsetenv("LC_ALL");
    // With LC_ALL gone, LANG names a locale that does not exist, and the defaults stay.
    EXPECT_EQ(TextLocaleFromEnvironment().ShortDate, u"yyyy/MM/dd");
    ::unsetenv("LANG");
}

}  // namespace
}  // namespace quillmere::workbook
