#pragma once

#include <string>

namespace quillmere::bench {

// Writes a workbook shaped like a survey export: one sheet "Form1" with a
// heading row and rows x 25 columns of answers (ids, start and end
// date-times, mail addresses, names, choices, numbers, dates and free text,
// Japanese and ASCII), through shared strings as the export does. Answers
// false with error when libxlsxwriter fails.
// Row r answers with the mail address RosterMemberId(r).
bool WriteFormsWorkbook(const std::string& path, int rows, std::string& error);

// The id of roster member r (from 1): the address row r of a forms
// workbook answers with.
std::string RosterMemberId(int r);

}  // namespace quillmere::bench
