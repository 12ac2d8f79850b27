#pragma once

#include <cstdint>

#include "CellValue.h"
#include "workbook/sheet/SheetData.h"

namespace quillmere::workbook {

// The value of a stored cell as "Value2" hands it over: numbers stay plain
// numbers whatever their format. A missing cell (nullptr) is empty. Texts
// view strings of sheet (and its shared strings).
CellValue Value2Of(const SheetData& sheet, const StoredCell* cell);

// The value as "Value" hands it over: a number whose format is a date format
// becomes a date, one whose format is a currency format a currency amount;
// a number that the date or currency kind cannot hold stays a plain number.
// date1904 tells how the workbook counts its serial days.
CellValue ValueOf(const SheetData& sheet, const StoredCell* cell, bool date1904);

// Turns a workbook serial day number into an OLE Automation date, the way the
// spreadsheet hands a date cell over. In the 1900 system the serials 1 to 59
// (1 January to 28 February 1900) are one less than the OLE date because the
// 1900 system counts a 29 February 1900 that never was; that day itself
// (serial 60 up to 61) has no OLE date. A serial below 1 is a time of day
// alone in either system and is handed over unchanged (OLE day 0, which
// reads as the time alone). False, and oleDate untouched, for what no date
// can be: negative serials, 29 February 1900, days after 31 December 9999,
// NaN and infinities.
bool OleDateFromSerial(double serial, bool date1904, double& oleDate);

// A number as OLE Automation currency: ten-thousandths, rounded half to even
// as the platform's currency conversion rounds. False, and tenThousandths
// untouched, when the amount does not fit 64 bits (beyond about
// ±922,337,203,685,477) or is not a finite number.
bool CurrencyFromNumber(double value, std::int64_t& tenThousandths);

}  // namespace quillmere::workbook
