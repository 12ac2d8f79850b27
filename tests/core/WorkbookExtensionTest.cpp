#include <gtest/gtest.h>

#include "core/intake/WorkbookExtension.h"

namespace quillmere {
namespace {

// Case does not count; every other rule of the name does.
TEST(WorkbookExtension, ExcelExtensionsPassInAnyCase) {
    const struct {
        const char* path;
        bool workbook;  // forms exports and drops
        bool table;     // rosters and tables of any layout
    } cases[] = {
        {"/home/t/名簿.xlsx", true, true},
        {"/home/t/名簿.xls", true, true},
        {"/home/t/.xls", true, true},  // the whole name is the extension
        {"/home/t/Roster.XLSX", true, true},
        {"/home/t/forms.Xls", true, true},
        {"/home/t/list.CSV", false, true},
        {"/home/t/list.Tsv", false, true},
        {"/home/t/名簿.xlsm", false, false},
        {"/home/t/名簿.csv", false, true},
        {"/home/t/名簿.xlsx.bak", false, false},
        {"/home/t/folder.xlsx/roster", false, false},  // the last dot lies in a folder name
        {"/home/t/名簿.ｘｌｓｘ", false, false},       // full-width letters are other letters
        {"/home/t/roster", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasWorkbookExtension(c.path), c.workbook) << c.path;
        EXPECT_EQ(HasAcceptedExtension(c.path, AcceptedFiles::WorkbooksAndText), c.table) << c.path;
    }
}

TEST(WorkbookExtension, ExtensionRunsFromTheLastDotOfTheFileName) {
    EXPECT_EQ(PathExtension("/a.b/c.tar.xls"), ".xls");
    EXPECT_EQ(PathExtension("/a.b/c"), "");
    EXPECT_EQ(PathExtension("c."), ".");
    EXPECT_EQ(PathExtension("名簿.XLSX"), ".xlsx");
}

}  // namespace
}  // namespace quillmere
