#pragma once

#include <string>
#include <string_view>

#include "core/messages/Language.h"
#include "workbook/text/TextLocale.h"

namespace quillmere {

// The text forms of the locale the environment names, for programs without
// Qt: LC_ALL, else LC_NUMERIC (for the decimal separator) or LC_TIME (for
// the date and time forms), else LANG. See TextLocaleFromNames.
workbook::TextLocale TextLocaleFromEnvironment();

// The text forms of two POSIX locale names. The decimal separator is the
// numeric locale's radix character; the short date and long time forms are
// the time locale's D_FMT and T_FMT turned into Windows-style pictures,
// with its AM and PM strings. Japanese locales ("ja", "ja_JP.UTF-8"...), the
// C and POSIX locales, an empty name and a locale the system does not have
// (on Windows, which names no locales this way, any name) all give
// TextLocale's defaults, the forms of a Japanese desktop: the C
// library's own Japanese forms ("%Y年%m月%d日") are not the ones the
// program's users see, and the C locale's two-digit years are worse than a
// fixed choice.
workbook::TextLocale TextLocaleFromNames(const std::string& numericName, const std::string& timeName);

// The language of the messages, as the environment names it: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty. Japanese for a
// Japanese locale ("ja", "ja_JP.UTF-8"...), English for any other, also C.
Language MessageLanguageFromEnvironment();
Language MessageLanguageFromNames(const std::string& all, const std::string& messages,
                                  const std::string& lang);

// A strftime format as a Windows-style date or time picture: %Y yyyy,
// %y yy, %m MM, %d dd, %e d, %H HH, %k H, %I hh, %l h, %M mm, %S ss, %p tt,
// the composites %D %F %T %R and %r (through twelveHourFormat, the locale's
// T_FMT_AMPM), the GNU "-" flag dropping the leading zero; literal letters
// go in single quotes. Names of days and months and other conversions have
// no picture and are left out.
std::u16string PictureFromStrftime(std::string_view format,
                                   std::string_view twelveHourFormat = "%I:%M:%S %p");

}  // namespace quillmere
