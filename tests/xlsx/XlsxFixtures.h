#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbook/OpenWorkbookSource.h"
#include "workbook/sheet/SheetData.h"

namespace quillmere::test {

// A fresh path for a fixture file in the test's temporary folder.
std::string FixturePath(const std::string& name);

// Writes a zip archive of the given entries (name, content), stored or deflated.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

// The parts of a one-sheet package, to be changed by a test before WriteZip.
struct Package {
    std::string Workbook = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                           R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                           R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    std::string Sheet;                                       // the content of sheetData
    std::string SharedStrings;                               // the content of sst; no part when empty
    std::string Styles;                                      // the whole styles part; none when empty
    std::vector<std::pair<std::string, std::string>> Extra;  // more entries, or replacements

    // Writes the package to path.
    void Write(const std::string& path) const;
};

// The XML of a worksheet part around the content of sheetData.
std::string SheetXml(const std::string& sheetData);

// Opens path through OpenWorkbookSource; fails the test when it does not open.
std::unique_ptr<workbook::WorkbookSource> OpenOrFail(const std::string& path);

// Loads sheet index; fails the test when it does not load.
workbook::SheetData LoadOrFail(workbook::WorkbookSource& source, int index);

// The text of a cell as UTF-8, for messages.
std::string Utf8(std::u16string_view text);

}  // namespace quillmere::test
