#pragma once

#include <string>
#include <vector>

namespace quillmere::workbook {

class ZipArchive;

// What the workbook part (ECMA-376 Part 1, 18.2.27) says about the workbook.
struct WorkbookPart {
    struct Sheet {
        std::u16string Name;
        std::string RelationshipId;  // r:id, leads to the sheet's part
    };
    std::vector<Sheet> Sheets;  // in tab order
    int ActiveTab = 0;          // activeTab of the first workbookView (18.2.30)
    bool Date1904 = false;      // date1904 of workbookPr (18.2.28)
};

// Reads the workbook part. False with error for a missing, damaged or
// malformed part.
bool ReadWorkbookPart(const ZipArchive& archive, const std::string& partName, WorkbookPart& result,
                      std::string& error);

}  // namespace quillmere::workbook
