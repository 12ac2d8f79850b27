#pragma once

#include <string_view>

namespace quillmere::workbook {

// The serial number of an ISO 8601 date, date-time or time of day, as held
// by a t="d" cell (ECMA-376 Part 1, 18.17.4.1 and 18.18.11), in the
// workbook's date system: days since 30 December 1899 (with the 1900 system's
// phantom 29 February 1900 counted, so serial 61 is 1 March 1900) or since
// 1 January 1904; the time of day as the fraction. Accepts YYYY-MM-DD,
// YYYY-MM-DDThh:mm[:ss[.fff]] and hh:mm[:ss[.fff]], each with an optional Z.
// False for anything else.
bool IsoDateSerial(std::string_view text, bool date1904, double& serial);

}  // namespace quillmere::workbook
