// The sheet reader takes cells written in the plain form straight from the
// markup; every cell, plain or not, reads as expat's events make it, and a
// cell that fails, fails with expat's message at expat's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/FixturePath.h"
#include "fixtures/SourceChecks.h"
#include "fixtures/XlsxPackage.h"
#include "workbook/xlsx/SharedStrings.h"
#include "workbook/xlsx/SheetPart.h"
#include "workbook/xlsx/Styles.h"
#include "workbook/xlsx/ZipArchive.h"

namespace quillmere::workbook {
namespace {

using namespace test;

// Style 1 is a date, so that a cell's s reaches what it reads.
const char* const kStyles =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";

struct Reading {
    bool Read = false;
    SheetData Sheet;
    std::string Error;
};

// The sheet of a package with sheetData, read by the scanner and by expat;
// strings keeps the shared strings the sheets refer to.
std::pair<Reading, Reading> ReadBoth(const std::string& sheetData, StringTable& strings) {
    Package p;
    p.Sheet = sheetData;
    p.SharedStrings = "<si><t>zero</t></si><si><t>one</t></si>";
    p.Styles = kStyles;
    const std::string path = FixturePath("plain_cells.xlsx");
    p.Write(path);
    std::string error;
    auto archive = ZipArchive::Open(path, error);
    EXPECT_TRUE(archive) << error;
    Styles styles;
    MemoryBudget budget;
    EXPECT_TRUE(archive && ReadSharedStrings(*archive, "xl/sharedStrings.xml", strings, error, budget) &&
                ReadStyles(*archive, "xl/styles.xml", styles, error))
        << error;
    const SheetContext context{&strings, &styles, false};
    Reading scanned, parsed;
    if (!archive) return {};
    const std::string part = "xl/worksheets/sheet1.xml";
    scanned.Read = ReadSheetPart(*archive, part, context, scanned.Sheet, scanned.Error);
    parsed.Read = ReadSheetPart(*archive, part, context, parsed.Sheet, parsed.Error, XmlReader::Expat);
    return {std::move(scanned), std::move(parsed)};
}

// Cells in the plain form and beside it, each a row of its own repeated
// with rows of growing numbers, so that the part is inflated in several
// chunks whose ends fall anywhere in a cell.
TEST(PlainCells, EveryFormReadsAsExpatReadsIt) {
    const std::vector<std::string> cells = {
        R"(<c r="A@" t="s"><v>1</v></c><c r="B@" s="1"><v>45390.35416666666</v></c><c r="C@"><v>7</v></c>)",
        R"(<c r="A@" s="1"/><c r="B@"></c><c r="C@" t="str"><v></v></c><c r="D@" t="n"><v> 12 </v></c>)",
        R"(<c s="1" t="s" r="B@"><v>0</v></c><c t="b" r="C@"><v>1</v></c>)",
        R"(<c r="A@" cm="1" vm="2" ph="1"><v>5</v></c><c r="B@" x14ac:d="1"><v>6</v></c>)",
        R"(<c r="A@" t="str"><v>a&amp;b</v></c><c r="B@" t="str"><v>x)"
        "\r\n"
        R"(y</v></c>)",
        R"(<c r='A@'><v>2</v></c><c  r="B@"><v>3</v></c><c r="C@" t="s" ><v>0</v></c><c r="D@"><v>4</v></c >)",
        R"(<c r="A@" s="&#49;"><v>1</v></c><c r="B@" s="1)"
        "\t"
        R"("><v>2</v></c><c r="C@" t="str"><v>日本語 😀</v></c>)",
        R"(<c r="A@" t="inlineStr"><is><t>inline</t></is></c><c r="B@"><f>SUM(A1)</f><v>6</v></c>)",
        R"(<c r="A@" t="b"><v>1</v></c><c r="B@" t="e"><v>#N/A</v></c><c r="C@" t="d"><v>2024-04-08</v></c>)",
        R"(<c><v>8</v></c><c r="C@"><v>9</v></c>)"
        "\n"
        R"(<c><v>10</v></c><x:c r="E@" xmlns:x="urn:x"/>)",
        R"(<c r="A@"><v>1</v><v>0</v></c><c r="B@"><v>1</v></c><c r="B@"><v>2</v></c>)",
        R"(<mc:AlternateContent xmlns:mc="urn:mc"><mc:Choice Requires="x"><c r="A@"><v>1</v></c></mc:Choice>)"
        R"(<mc:Fallback><c r="B@"><v>2</v></c></mc:Fallback></mc:AlternateContent>)",
    };
    std::string sheetData;
    for (int row = 1; sheetData.size() < 900'000; ++row) {
        std::string text = "<row r=\"" + std::to_string(row) + "\">" + cells[row % cells.size()] + "</row>";
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, std::to_string(row));
        sheetData += text;
    }
    StringTable strings;
    const auto [scanned, parsed] = ReadBoth(sheetData, strings);
    ASSERT_TRUE(scanned.Read) << scanned.Error;
    ASSERT_TRUE(parsed.Read) << parsed.Error;
    EXPECT_TRUE(SameSheet(scanned.Sheet, parsed.Sheet));
}

// A plain cell that cannot be read fails with the message and the place
// expat gives: its start tag, its value or its end tag, as the fault lies.
TEST(PlainCells, FailWithExpatsMessageAtExpatsPlace) {
    const struct {
        const char* Cell;
        const char* Fault;
    } cases[] = {
        {R"(<c r="A0"><v>1</v></c>)", "malformed cell reference \"A0\""},
        {R"(<c r="XFE1"/>)", "cell reference XFE1 beyond XFD1048576"},
        {R"(<c r="B2" t="q"><v>1</v></c>)", "unknown cell type \"q\""},
        {R"(<c r="B2" t="s"><v>9</v></c>)", "shared-string index 9 out of range (2 shared strings)"},
        {R"(<c r="B2"><v>abc</v></c>)", "not a number: \"abc\""},
        {R"(<c r="B2" t="b"><v>2</v></c>)", "not a Boolean: \"2\""},
        {R"(<c r="B2" t="d"><v>yesterday</v></c>)", "not an ISO 8601 date: \"yesterday\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cell);
        StringTable strings;
        const auto [scanned, parsed] =
            ReadBoth(std::string(R"(<row r="2"><c r="A2" t="s"><v>0</v></c>)") + c.Cell + "</row>", strings);
        EXPECT_FALSE(scanned.Read);
        EXPECT_FALSE(parsed.Read);
        EXPECT_NE(scanned.Error.find(c.Fault), std::string::npos) << scanned.Error;
        EXPECT_EQ(scanned.Error, parsed.Error);
    }
}

}  // namespace
}  // namespace quillmere::workbook
