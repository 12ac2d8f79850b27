#pragma once

#include <optional>
#include <string>

namespace quillmere::platform {

// The time forms the C library keeps for a locale: strftime formats and the
// AM and PM strings, as the locale's own character set writes them.
struct TimeFormats {
    std::string Date;            // D_FMT
    std::string Time;            // T_FMT
    std::string TwelveHourTime;  // T_FMT_AMPM
    std::string Am;              // AM_STR
    std::string Pm;              // PM_STR
};

// The radix character of the numeric locale and the time forms of the time
// locale named as the environment names them ("de_DE.UTF-8"). Nothing when
// the system does not have the locale, and always nothing on Windows, which
// names no locales this way: callers keep their own forms then.
std::optional<std::string> RadixOfLocale(const std::string& numericLocale);
std::optional<TimeFormats> TimeFormatsOfLocale(const std::string& timeLocale);

}  // namespace quillmere::platform
