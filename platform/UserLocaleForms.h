#pragma once

#include <optional>
#include <string>

namespace quillmere::platform {

// The forms a locale writes numbers, dates and times in. The date and time
// forms are pictures in the Windows manner: yyyy yy MM M dd d for the date,
// H HH h hh mm m ss s tt for the time (tt: the AM or PM designator), text in
// single quotes. A form the system gave no answer for is empty.
struct LocaleForms {
    std::u16string DecimalSeparator;
    std::u16string ShortDate;
    std::u16string LongTime;  // with seconds
    std::u16string AmDesignator;
    std::u16string PmDesignator;
};

// The forms the user has chosen in the system's own settings, where the
// system keeps them apart from its language: on Windows the region settings
// of the user's default locale, the user's own changes included
// (GetLocaleInfoEx). Nothing on other systems, where the window takes them
// from its toolkit's locale instead.
std::optional<LocaleForms> UserLocaleForms();

}  // namespace quillmere::platform
