#pragma once

#include <string>

namespace quillmere::test {

// Writes an .xlsx workbook for end-to-end reading, with libxlsxwriter:
//   "Roster"  A1 "x"
//   "Data"    (active) used range C3:F9:
//             C3:F3  ID | 名前 | 日付 | 金額
//             C4:F4  20210001 | 𠮷野家 😀 | 2020-04-10 (yyyy/mm/dd) | 1234.5 (¥#,##0.00)
//             C5:F5  TRUE | FALSE | #N/A | 0.00001
//             C6:F6  1234567890123456 | 2020-04-10 12:00 (yyyy/mm/dd hh:mm) | 12:00 (h:mm) | 2.5
//             F9     "end"
//   "Chart1"  a chart sheet
// The #N/A is a true error cell: the sheet part is rewritten after
// libxlsxwriter, which writes formula results as strings. With chartActive
// the chart sheet is the active one. False on failure.
bool WriteReaderFixture(const std::string& path, bool chartActive = false);

}  // namespace quillmere::test
