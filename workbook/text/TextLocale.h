#pragma once

#include <string>

namespace quillmere::workbook {

// The user's text forms that cell values are written in. The program fills
// one from the system locale; the default is the Japanese one.
struct TextLocale {
    std::u16string DecimalSeparator = u".";
    // Date and time pictures in the Windows manner: yyyy yy MM M dd d for the
    // date, H HH h hh mm m ss s tt for the time (tt: the AM or PM designator).
    std::u16string ShortDate = u"yyyy/MM/dd";
    std::u16string LongTime = u"H:mm:ss";
    std::u16string AmDesignator = u"午前";
    std::u16string PmDesignator = u"午後";
};

}  // namespace quillmere::workbook
