#pragma once

#include <string>
#include <vector>

namespace quillmere::test {

// One worksheet of a fixture workbook. Rows[i][j] goes to sheet cell
// (FirstRow + i, FirstCol + j), both from 1. An empty text writes no cell;
// kErrorCell writes the error value #N/A; any other text a string cell.
struct FixtureSheet {
    std::string Name = "Sheet1";
    std::vector<std::vector<std::string>> Rows;
    int FirstRow = 1;
    int FirstCol = 1;
};

inline const std::string kErrorCell = "#N/A";

// Writes an .xlsx workbook (UTF-8 texts) named fileName into the tests'
// temporary folder and answers its full path. activeSheet indexes sheets.
std::string WriteXlsx(const std::string& fileName, const std::vector<FixtureSheet>& sheets,
                      int activeSheet = 0);

// The folder the fixtures are written to, made on first use and removed when
// the test program ends.
const std::string& FixtureDir();

}  // namespace quillmere::test
