#include <gtest/gtest.h>

#include "core/intake/InputKinds.h"

namespace quillmere {
namespace {

// Case does not count; every other rule of the name does.
TEST(InputKinds, NamesTakenInAnyCase) {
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
        EXPECT_EQ(TakesFileName(InputKindOf(WorkbookRole::Responses), c.path), c.workbook) << c.path;
        for (WorkbookRole role :
             {WorkbookRole::Roster, WorkbookRole::AnyLayoutResponses, WorkbookRole::Session})
            EXPECT_EQ(TakesFileName(InputKindOf(role), c.path), c.table) << c.path;
    }
}

TEST(InputKinds, ExtensionRunsFromTheLastDotOfTheFileName) {
    EXPECT_EQ(workbook::PathExtension("/a.b/c.tar.xls"), ".xls");
    EXPECT_EQ(workbook::PathExtension("/a.b/c"), "");
    EXPECT_EQ(workbook::PathExtension("c."), ".");
    EXPECT_EQ(workbook::PathExtension("名簿.XLSX"), ".xlsx");
}

// The texts derived from the table say what the commands take.
TEST(InputKinds, DerivedTextsFollowTheTable) {
    EXPECT_EQ(TakenExtensionsText(InputKindOf(WorkbookRole::Responses), ", ", " or "), ".xlsx or .xls");
    EXPECT_EQ(TakenExtensionsText(InputKindOf(WorkbookRole::Roster)), ".xlsx, .xls, .csv, .tsv, .txt");
    EXPECT_EQ(RefusedNameText(InputKindOf(WorkbookRole::Responses), Language::Japanese),
              u"名前の拡張子が対応していません (.xlsx, .xls)");

    const std::vector<FileFilter> anyLayout = FileFiltersOf(InputKindOf(WorkbookRole::AnyLayoutResponses));
    ASSERT_EQ(anyLayout.size(), 3u);
    EXPECT_EQ(anyLayout[0].Label, "Excel, CSV");
    EXPECT_EQ(anyLayout[0].Extensions.size(), 5u);
    EXPECT_EQ(FileFiltersOf(InputKindOf(WorkbookRole::Roster)).front().Label, "Excel");
}

// Every role is stored under a name of its own, so that each comes back.
TEST(InputKinds, StoredNamesGiveTheRoleBack) {
    for (WorkbookRole role : {WorkbookRole::Roster, WorkbookRole::Responses, WorkbookRole::AnyLayoutResponses,
                              WorkbookRole::Session}) {
        const InputKind* kind = InputKindStoredAs(InputKindOf(role).StoredName);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->Role, role);
    }
    EXPECT_EQ(InputKindStoredAs("unknown"), nullptr);
}

}  // namespace
}  // namespace quillmere
