#include "SystemTextLocale.h"

#include "platform/UserLocaleForms.h"

namespace quillmere::ui {

namespace {

std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

// Qt has no medium time form and its long one names the time zone, while
// the Windows time picture is the short form with seconds ("H:mm:ss",
// "h:mm:ss tt"): add seconds after the minutes with the same separator.
QString WithSeconds(const QString& picture) {
    if (picture.contains(QLatin1Char('s'))) return picture;
    const qsizetype minutes = picture.indexOf(QLatin1String("mm"));
    if (minutes < 0) return picture;
    QChar separator = QLatin1Char(':');
    if (minutes > 0 && !picture[minutes - 1].isLetter()) separator = picture[minutes - 1];
    QString result = picture;
    result.insert(minutes + 2, QString(separator) + QLatin1String("ss"));
    return result;
}

}  // namespace

QString WindowsPicture(const QString& qtFormat) {
    QString out;
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat[i];
        if (c == QLatin1Char('\'')) {  // quoted text, '' inside it for a quote
            qsizetype end = i + 1;
            while (end < qtFormat.size() && qtFormat[end] != QLatin1Char('\'')) ++end;
            out += qtFormat.mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < qtFormat.size() && qtFormat[i + run] == c) ++run;
        if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            out += QLatin1String("tt");
            if (i + run < qtFormat.size() &&
                (qtFormat[i + run] == QLatin1Char('P') || qtFormat[i + run] == QLatin1Char('p')))
                ++run;
        } else if (c == QLatin1Char('t') || c == QLatin1Char('z')) {
            // No time zone and no milliseconds: drop them with the blank before.
            while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
        } else {
            out += qtFormat.mid(i, run);
        }
        i += run;
    }
    return out.trimmed();
}

workbook::TextLocale SystemTextLocale(const QLocale& locale) {
    workbook::TextLocale result;
    if (locale.language() == QLocale::C) return result;
    result.DecimalSeparator = ToU16(locale.decimalPoint());
    result.ShortDate = ToU16(WindowsPicture(locale.dateFormat(QLocale::ShortFormat)));
    result.LongTime = ToU16(WithSeconds(WindowsPicture(locale.timeFormat(QLocale::ShortFormat))));
    result.AmDesignator = ToU16(locale.amText());
    result.PmDesignator = ToU16(locale.pmText());
    return result;
}

workbook::TextLocale SystemTextLocale() {
    std::optional<workbook::TextLocale> forms = platform::UserLocaleForms();
    return forms ? *forms : SystemTextLocale(QLocale::system());
}

}  // namespace quillmere::ui
