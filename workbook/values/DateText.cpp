#include "DateText.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace quillmere::workbook {

namespace {

// OLE dates run from 1 January 100 to the end of 31 December 9999.
constexpr double kOleDateMin = -657434;
constexpr double kOleDateEnd = 2958466;
constexpr std::int64_t kSecondsPerDay = 86400;
// 30 December 1899, OLE day 0, counted in days from 1 January 1970.
constexpr std::int64_t kOleEpochFromUnix = -25569;

struct Moment {
    std::int64_t Year;
    int Month, Day, Hour, Minute, Second;
};

// The proleptic Gregorian date of a day counted from 1 January 1970, by
// counting whole 400-year eras from 1 March 0000 (so that the leap day falls
// at the end of each year of the count).
void CivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
    const std::int64_t shifted = days + 719468;  // days from 0000-03-01
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

void AppendNumber(std::int64_t value, int minDigits, std::u16string& out) {
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n < minDigits) digits[n++] = u'0';
    while (n > 0) out.push_back(digits[--n]);
}

// Writes a Windows-style date or time picture: y yy yyyy, M MM, d dd, H HH,
// h hh, m mm, s ss, t tt, 'quoted text'; any other character stands for
// itself. Month and day names (MMM, ddd and longer) and era codes (g) have
// no place in the locale's forms here and write nothing.
void AppendPicture(std::u16string_view picture, const Moment& m, const TextLocale& locale,
                   std::u16string& out) {
    for (std::size_t i = 0; i < picture.size();) {
        const char16_t c = picture[i];
        if (c == u'\'') {
            const std::size_t close = picture.find(u'\'', i + 1);
            const std::size_t end = close == std::u16string_view::npos ? picture.size() : close;
            out.append(picture.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        const int width = run >= 2 ? 2 : 1;
        switch (c) {
            case u'y':
                if (run >= 3)
                    AppendNumber(m.Year, 4, out);
                else
                    AppendNumber(m.Year % 100, width, out);
                break;
            case u'M':
                if (run <= 2) AppendNumber(m.Month, width, out);
                break;
            case u'd':
                if (run <= 2) AppendNumber(m.Day, width, out);
                break;
            case u'H':
                AppendNumber(m.Hour, width, out);
                break;
            case u'h':
                AppendNumber(m.Hour % 12 == 0 ? 12 : m.Hour % 12, width, out);
                break;
            case u'm':
                AppendNumber(m.Minute, width, out);
                break;
            case u's':
                AppendNumber(m.Second, width, out);
                break;
            case u't': {
                const std::u16string& designator = m.Hour < 12 ? locale.AmDesignator : locale.PmDesignator;
                out.append(run >= 2 ? std::u16string_view(designator)
                                    : std::u16string_view(designator).substr(0, 1));
                break;
            }
            case u'g':
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
}

}  // namespace

bool AppendDateText(double oleDate, const TextLocale& locale, std::u16string& out) {
    if (!(oleDate > kOleDateMin - 1 && oleDate < kOleDateEnd)) return false;
    // An OLE date before day 0 counts its day backwards but its time of day
    // forwards: -1.25 is 29 December 1899, 06:00.
    const double dayPart = std::trunc(oleDate);
    std::int64_t day = static_cast<std::int64_t>(dayPart);
    std::int64_t seconds = std::llround(std::fabs(oleDate - dayPart) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++day;
    }
    Moment m{};
    CivilFromDays(day + kOleEpochFromUnix, m.Year, m.Month, m.Day);
    m.Hour = static_cast<int>(seconds / 3600);
    m.Minute = static_cast<int>(seconds / 60 % 60);
    m.Second = static_cast<int>(seconds % 60);

    if (day == 0) {
        AppendPicture(locale.LongTime, m, locale, out);
        return true;
    }
    AppendPicture(locale.ShortDate, m, locale, out);
    if (seconds != 0) {
        out.push_back(u' ');
        AppendPicture(locale.LongTime, m, locale, out);
    }
    return true;
}

}  // namespace quillmere::workbook
