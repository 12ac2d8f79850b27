/*
 * Checks how POSIX locale settings become the text forms used for workbooks and the language of
 * messages. Each conversion is tested first on plain strings, then through the environment
 * variables that supply them. The environment tests change variables of the whole process and
 * unset them at the end, because later tests in the same process would otherwise see them. Only
 * the test that reads real German and US forms needs compiled locales, and it is skipped without
 * them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "PosixTextLocale.h"

namespace quillmere {
namespace {

using workbook::TextLocale;

TEST(PictureFromStrftime, TurnsFormatsIntoPictures) {
    // Case tells months from minutes (MM, mm) and the 24-hour from the 12-hour clock (HH, h). The
    // unpadded forms %-d, %e, %k and %l give a single letter. Literal Latin letters are quoted, so
    // the T between date and time becomes 'T', while 年, 月 and 日 stay bare.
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

TEST(TextLocaleFromNames, KeepsTheJapaneseFormsWhereTheSystemHasNoOthers) {
    // A default-constructed TextLocale already holds the Japanese forms, so it serves as the
    // expected value.
    const TextLocale japanese;
    for (const char* name :
         {"", "C", "POSIX", "C.UTF-8", "ja_JP.UTF-8", "ja_JP.eucJP", "ja", "xx_NOWHERE.UTF-8"}) {
        // The same name goes to both parameters, so no case here mixes two locales.
        const TextLocale l = TextLocaleFromNames(name, name);
        EXPECT_EQ(l.DecimalSeparator, japanese.DecimalSeparator) << name;
        EXPECT_EQ(l.ShortDate, u"yyyy/MM/dd") << name;
        EXPECT_EQ(l.LongTime, u"H:mm:ss") << name;
    }
}

// Locales compiled for the tests with localedef, when the system could.
bool HasTestLocales() {
    // Probes one category file from each of the two locales the test below uses; if either cannot
    // be opened, that test is skipped.
    const std::string dir = QUILLMERE_TEST_LOCPATH;
    return std::ifstream(dir + "/de_DE.UTF-8/LC_NUMERIC").good() &&
           std::ifstream(dir + "/en_US.UTF-8/LC_TIME").good();
}

TEST(TextLocaleFromEnvironment, TakesTheFormsOfTheNamedLocales) {
    // The skip returns before any variable is set, so it leaves nothing to undo.
    if (!HasTestLocales()) GTEST_SKIP() << "no test locales in " << QUILLMERE_TEST_LOCPATH;
    ::setenv("LOCPATH", QUILLMERE_TEST_LOCPATH, 1);

    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // LC_ALL outranks the other variables, so one name decides the separator, the date and the
    // time. It has to be unset before the mixed case below, where it would hide LANG and
    // LC_NUMERIC.
    const TextLocale german = TextLocaleFromEnvironment();
    EXPECT_EQ(german.DecimalSeparator, u",");
    EXPECT_EQ(german.ShortDate, u"dd.MM.yyyy");
    EXPECT_EQ(german.LongTime, u"HH:mm:ss");
    ::unsetenv("LC_ALL");

    // LANG for everything but what LC_NUMERIC names.
    ::setenv("LANG", "en_US.UTF-8", 1);
    ::setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    // The comma comes from the German LC_NUMERIC, while dates, times and the AM/PM texts come from
    // the US locale in LANG. The checks are EXPECTs, so the variables are unset even after a
    // failure.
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
    // Now LANG decides, and its unknown locale falls back to the same defaults.
    EXPECT_EQ(TextLocaleFromEnvironment().ShortDate, u"yyyy/MM/dd");
    ::unsetenv("LANG");
}

TEST(MessageLanguageFromNames, JapaneseOnlyWhereTheFirstSetVariableNamesJapanese) {
    // The first non-empty name decides alone, in the order LC_ALL, LC_MESSAGES, LANG: with "C" in
    // LC_ALL, a Japanese LANG is not consulted. The language code has to be exactly "ja", so
    // "jam_JM" does not count. Unlike the date forms above, which stay Japanese for "C", messages
    // are then English.
    const struct {
        const char* All;
        const char* Messages;
        const char* Lang;
        Language Expected;
    } cases[] = {
        {"", "", "ja_JP.UTF-8", Language::Japanese},
        {"", "", "ja", Language::Japanese},
        {"", "", "ja_JP.eucJP@euro", Language::Japanese},
        {"", "", "C.UTF-8", Language::English},
        {"", "", "en_US.UTF-8", Language::English},
        {"", "", "jam_JM", Language::English},  // Patois, not Japanese
        {"", "", "", Language::English},
        {"C", "", "ja_JP.UTF-8", Language::English},
        {"ja_JP.UTF-8", "en_GB.UTF-8", "C", Language::Japanese},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},
        {"", "de_DE.UTF-8", "ja_JP.UTF-8", Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageLanguageFromNames(c.All, c.Messages, c.Lang), c.Expected)
            << c.All << " | " << c.Messages << " | " << c.Lang;
}

TEST(MessageLanguageFromEnvironment, ReadsTheVariables) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    // LC_ALL and LC_MESSAGES are cleared first because values inherited from the caller would
    // outrank LANG.
    EXPECT_EQ(MessageLanguageFromEnvironment(), Language::Japanese);
    ::setenv("LC_MESSAGES", "C.UTF-8", 1);
    // LANG still names Japanese here, so English shows that LC_MESSAGES is read before it.
    EXPECT_EQ(MessageLanguageFromEnvironment(), Language::English);
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
}

}  // namespace
}  // namespace quillmere
