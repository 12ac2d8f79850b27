#include <gtest/gtest.h>

#include "core/WorkbookExtension.h"

namespace quillmere {
namespace {

TEST(WorkbookExtension, OnlyExactLowerCaseExcelExtensionsPass) {
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {
        {"/home/t/名簿.xlsx", true},
        {"/home/t/名簿.xls", true},
        {"/home/t/.xls", true},  // the whole name is the extension
        {"/home/t/名簿.XLSX", false},
        {"/home/t/名簿.Xls", false},
        {"/home/t/名簿.xlsm", false},
        {"/home/t/名簿.csv", false},
        {"/home/t/名簿.xlsx.bak", false},
        {"/home/t/folder.xlsx/roster", false},  // the last dot lies in a folder name
        {"/home/t/roster", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasWorkbookExtension(c.path), c.accepted) << c.path;
}

TEST(WorkbookExtension, ExtensionRunsFromTheLastDotOfTheFileName) {
    EXPECT_EQ(PathExtension("/a.b/c.tar.xls"), ".xls");
    EXPECT_EQ(PathExtension("/a.b/c"), "");
    EXPECT_EQ(PathExtension("c."), ".");
}

}  // namespace
}  // namespace quillmere
