#pragma once

#include <string>

namespace quillmere::bench {

// Writes a class roster of the school the forms workbook comes from: one
// sheet "名簿" with a heading row and rows members x 8 columns (id, class,
// number, name, reading, sex, club, note); member r has the id
// RosterMemberId(r). Texts go through shared strings, as a spreadsheet
// application saves them. Answers false with error when libxlsxwriter fails.
bool WriteRosterWorkbook(const std::string& path, int rows, std::string& error);

}  // namespace quillmere::bench
