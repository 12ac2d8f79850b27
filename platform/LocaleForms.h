#pragma once

#include <string>

namespace quillmere::platform {

// The forms a locale writes numbers, dates and times in, as cell values are
// shown. The date and time forms are pictures in the Windows manner: yyyy yy
// MM M dd d for the date, H HH h hh mm m ss s tt for the time (tt: the AM or
// PM designator), text in single quotes. The defaults are the Japanese
// forms, the program's own.
struct LocaleForms {
    std::u16string DecimalSeparator = u".";
    std::u16string ShortDate = u"yyyy/MM/dd";
    std::u16string LongTime = u"H:mm:ss";  // with seconds
    std::u16string AmDesignator = u"午前";
    std::u16string PmDesignator = u"午後";
};

}  // namespace quillmere::platform
