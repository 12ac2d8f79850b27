#pragma once

#include <QLocale>

#include "workbook/text/TextLocale.h"

namespace quillmere::ui {

// The user's text forms for cell values: on Windows the region settings
// as the user has set them (the pictures as Windows writes them, with no
// detour through Qt's formats); elsewhere those of Qt's system locale, as
// below. A form the system does not give keeps TextLocale's default.
workbook::TextLocale SystemTextLocale();

// The text forms of a locale for cell values: its decimal separator, short
// date picture, time picture with seconds and AM/PM designators, the
// pictures written in the Windows manner that TextLocale expects. The C
// locale (no locale set up) gives TextLocale's Japanese defaults.
workbook::TextLocale SystemTextLocale(const QLocale& locale);

// Qt date/time format to a Windows picture: "AP"/"A"/"ap"/"a" become "tt",
// a time zone ("t") and milliseconds ("z") are left out; quoted text stays.
QString WindowsPicture(const QString& qtFormat);

}  // namespace quillmere::ui
