/*
 * Converts ISO date and time text to a spreadsheet serial. IsoDateSerial tells a bare time from a
 * date by the colon at index 2, checks the fields, counts days from the chosen epoch with
 * DaysFromCivil and adds the fraction from TimeOfDay.
 */
#include "IsoDate.h"

#include <cstdint>

namespace quillmere::workbook {

namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // Keeps the loop inside the text, so callers may ask for digits beyond its end and simply get
    // false.
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls last.
    y -= m <= 2;
    // Division truncates toward zero; taking off 399 makes it round down for January and February
    // of year 0, where y is -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 =
    // 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// m must be 1 to 12, as it indexes the table; IsoDateSerial tests that first in the same
// condition.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// hh:mm[:ss[.fff]][Z] from at to the end, as a fraction of a day.
bool TimeOfDay(std::string_view text, std::size_t at, double& fraction) {
    int h = 0, mi = 0, s = 0;
    if (!Digits(text, at, 2, h) || at + 2 >= text.size() || text[at + 2] != ':' ||
        !Digits(text, at + 3, 2, mi))
        return false;
    std::size_t i = at + 5;
    double seconds = 0;
    if (i < text.size() && text[i] == ':') {
        if (!Digits(text, i + 1, 2, s)) return false;
        seconds = s;
        i += 3;
        if (i < text.size() && text[i] == '.') {
            // Each digit weighs a tenth of the one before: 15.25 becomes 15 + 2 * 0.1 + 5 * 0.01.
            double scale = 0.1;
            ++i;
            const std::size_t start = i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                seconds += (text[i] - '0') * scale;
                scale /= 10;
                ++i;
            }
            if (i == start) return false;
        }
    }
    if (i < text.size() && text[i] == 'Z') ++i;
    // Text left over, such as an offset of +01:00, is refused here; second 60 is let through.
    if (i != text.size() || h > 24 || mi > 59 || s > 60) return false;
    fraction = (h * 3600.0 + mi * 60.0 + seconds) / 86400.0;
    return true;
}

}  // namespace

bool IsoDateSerial(std::string_view text, bool date1904, double& serial) {
    int y = 0, m = 0, d = 0;
    if (text.size() >= 5 && text[2] == ':') return TimeOfDay(text, 0, serial);
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, m) ||
        text[7] != '-' || !Digits(text, 8, 2, d))
        return false;
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    double fraction = 0;
    if (text.size() > 10) {
        if (text[10] != 'T' && text[10] != ' ') return false;
        if (!TimeOfDay(text, 11, fraction)) return false;
    }
    const std::int64_t days = DaysFromCivil(y, m, d);
    double day;
    if (date1904) {
        day = static_cast<double>(days - DaysFromCivil(1904, 1, 1));
    } else {
        // Serial 1 is 1 January 1900; the 1900 system counts a 29 February
        // 1900 that never was, so from 1 March 1900 on serials run one ahead.
        day = static_cast<double>(days - DaysFromCivil(1899, 12, 31));
        // 1 March 1900 is 60 days after 31 December 1899 and becomes 61, while 28 February stays
        // 59.
        if (days >= DaysFromCivil(1900, 3, 1)) day += 1;
    }
    serial = day + (day < 0 ? -fraction : fraction);
    return true;
}

}  // namespace quillmere::workbook
