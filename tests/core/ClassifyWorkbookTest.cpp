/*
 * Runs ClassifyWorkbook over a table of paths and checks the kind, the front-end events and the
 * presence of an error message for each. The fixture workbooks are written while the table is
 * initialised, so they exist before the loop opens them.
 */
#include "SessionFixture.h"
#include "core/intake/ClassifyWorkbook.h"

namespace quillmere::test {
namespace {

using Classification = SessionFixture;

// Classification only opens the file: busy label up and down, no layout.
TEST_F(Classification, SheetForm1MakesAResponsesWorkbook) {
    FixtureSheet lowerCase = FormsSheet({"Q1"}, {});
    lowerCase.Name = "form1";  // sheet names compare without regard to case
    // Goes second, behind a roster sheet: the responses sheet decides the kind even when it is not
    // the first one.
    FixtureSheet notActive = FormsSheet({"Q1"}, {});
    const struct {
        std::string path;
        WorkbookKind kind;
        std::vector<std::string> events;
        // True just for missing.xls, whose extension is accepted, so opening it is what fails. The
        // .xlsm path is refused with a message before "busy", and ErrorMessage stays empty.
        bool reason = false;  // the reader's message comes back
    } cases[] = {
        {WriteXlsx("roster.xlsx", {RosterSheet({"S01"})}), WorkbookKind::Roster, {"busy", "idle"}},
        {WriteXlsx("forms.xlsx", {FormsSheet({"Q1"}, {})}), WorkbookKind::Responses, {"busy", "idle"}},
        {WriteXlsx("forms-lower.xlsx", {lowerCase}), WorkbookKind::Responses, {"busy", "idle"}},
        {WriteXlsx("forms-second.xlsx", {RosterSheet({"S01"}), notActive}),
         WorkbookKind::Responses,
         {"busy", "idle"}},
        {FixtureDir() + "/missing.xls", WorkbookKind::NotWorkbook, {"busy", "idle"}, true},
        {WriteXlsx("FORMS.XLSX", {FormsSheet({"Q1"}, {})}), WorkbookKind::Responses, {"busy", "idle"}},
        {FixtureDir() + "/forms.xlsm",
         WorkbookKind::NotWorkbook,
         {"message Excelファイルを指定してください。"}},
    };
    for (const auto& c : cases) {
        const WorkbookClassification classified = ClassifyWorkbook(c.path, frontEnd);
        EXPECT_EQ(classified.Kind, c.kind) << c.path;
        EXPECT_EQ(frontEnd.Take(), c.events) << c.path;
        EXPECT_EQ(classified.ErrorMessage.empty(), !c.reason) << c.path;
    }
}

}  // namespace
}  // namespace quillmere::test
