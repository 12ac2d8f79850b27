// The .xlsx reader at the WorkbookSource level, on workbooks written by
// libxlsxwriter and on packages put together part by part.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cstdio>

#include "fixtures/FixturePath.h"
#include "fixtures/SourceChecks.h"
#include "fixtures/StopAtQuestion.h"
#include "fixtures/XlsxPackage.h"
#include "workbook/xlsx/XlsxSource.h"

namespace quillmere::workbook {
namespace {

using namespace test;

// Looks up a cell by row and column, both counted from 1. A missing cell records a failure and
// gives a placeholder, so the caller can go on comparing without a null check. The placeholder is
// static because the function returns a reference; otherwise the cell must be used while the sheet
// is alive.
const StoredCell& CellAt(const SheetData& sheet, int row, int col) {
    static const StoredCell kNone = [] {
        StoredCell c;
        // No real cell has column 0.
        c.Col = 0;
        return c;
    }();
    const StoredCell* cell = sheet.Find(row, col);
    EXPECT_NE(cell, nullptr) << "no cell at row " << row << ", column " << col;
    return cell ? *cell : kNone;
}

void ExpectText(const SheetData& sheet, int row, int col, const std::u16string& text) {
    const StoredCell& cell = CellAt(sheet, row, col);
    // A text may be stored in the shared table or with the sheet, depending on how the file wrote
    // it; the tests care about the text alone.
    EXPECT_TRUE(cell.Type == StoredType::SharedString || cell.Type == StoredType::LocalString)
        << "row " << row << ", column " << col;
    // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(Utf8(sheet.StringOf(cell)), Utf8(text)) << "row " << row << ", column " << col;
}

void ExpectNumber(const SheetData& sheet, int row, int col, double value,
                  FormatKind format = FormatKind::Other) {
    const StoredCell& cell = CellAt(sheet, row, col);
    EXPECT_EQ(cell.Type, StoredType::Number) << "row " << row << ", column " << col;
    // Number is read just for a numeric cell; for any other type the check above has already
    // failed.
    if (cell.Type == StoredType::Number) {
        EXPECT_DOUBLE_EQ(cell.Number(), value) << "row " << row << ", column " << col;
    }
    EXPECT_EQ(cell.Format, format) << "row " << row << ", column " << col;
}

// Every value kind libxlsxwriter writes, in a used range that starts at C3.
TEST(XlsxSource, ReadsEveryValueKindInARangeAwayFromA1) {
    const std::string path = FixturePath("kinds.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Data");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy/mm/dd");
    lxw_format* dateTime = workbook_add_format(wb);
    format_set_num_format_index(dateTime, 22);  // m/d/yy h:mm
    lxw_format* yen = workbook_add_format(wb);
    // The backslash escapes the yen sign, and the format must still count as currency. Compare the
    // quoted yen sign in the styles package, which must not.
    format_set_num_format(yen, "\\¥#,##0;\\¥-#,##0");
    lxw_format* builtinCurrency = workbook_add_format(wb);
    format_set_num_format_index(builtinCurrency, 5);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);

    // libxlsxwriter counts rows and columns from 0, so (2, 2) is C3. The checks below count from 1
    // and look for it at (3, 3).
    worksheet_write_string(ws, 2, 2, "text", nullptr);
    worksheet_write_number(ws, 2, 3, 2.5, nullptr);
    lxw_datetime day = {2020, 4, 10, 0, 0, 0};
    worksheet_write_datetime(ws, 2, 4, &day, date);
    lxw_datetime noon = {2020, 4, 10, 12, 0, 0};
    worksheet_write_datetime(ws, 2, 5, &noon, dateTime);
    worksheet_write_number(ws, 2, 6, 1234.5, yen);
    worksheet_write_number(ws, 2, 7, -3, builtinCurrency);
    worksheet_write_boolean(ws, 2, 8, 1, nullptr);
    worksheet_write_boolean(ws, 2, 9, 0, nullptr);
    // The library does not calculate formulas; the last argument is the cached result written
    // beside the formula, and that is what the reader must return.
    worksheet_write_formula_num(ws, 2, 10, "=1+1", nullptr, 2);
    worksheet_write_formula_str(ws, 2, 11, "=\"a\"&\"b\"", nullptr, "ab");
    worksheet_write_string(ws, 3, 2, "日本語のテキスト", nullptr);
    worksheet_write_string(ws, 3, 3, "emoji \xF0\x9F\x98\x80 and \xF0\xA0\x80\x8B",
                           nullptr);  // U+1F600, U+2000B
    worksheet_write_number(ws, 3, 4, 20210001, nullptr);
    worksheet_write_blank(ws, 4, 12, bold);  // style only: counts for the used range
    // libxlsxwriter writes the file on closing, so there is nothing to open before this succeeds.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    auto source = OpenOrFail(path);
    // OpenOrFail reports a failure but still returns null, and the lines below would dereference
    // it.
    ASSERT_TRUE(source);
    ASSERT_EQ(source->Sheets().size(), 1u);
    EXPECT_EQ(Utf8(source->Sheets()[0].Name), "Data");
    EXPECT_FALSE(source->Date1904());
    const SheetData sheet = LoadOrFail(*source, 0);

    EXPECT_EQ(sheet.FirstRow, 3);
    EXPECT_EQ(sheet.FirstCol, 3);
    // Rows 3 to 5. The last one holds nothing but the styled blank in M5, which also sets the last
    // column.
    EXPECT_EQ(sheet.RowCount, 3);
    EXPECT_EQ(sheet.ColCount, 11);  // C to M

    ExpectText(sheet, 3, 3, u"text");
    ExpectNumber(sheet, 3, 4, 2.5);
    // 43931 is the serial number of 10 April 2020 in the 1900 date system; noon adds half a day.
    ExpectNumber(sheet, 3, 5, 43931, FormatKind::Date);
    ExpectNumber(sheet, 3, 6, 43931.5, FormatKind::Date);
    ExpectNumber(sheet, 3, 7, 1234.5, FormatKind::Currency);
    ExpectNumber(sheet, 3, 8, -3, FormatKind::Currency);
    EXPECT_EQ(CellAt(sheet, 3, 9).Type, StoredType::Boolean);
    EXPECT_EQ(CellAt(sheet, 3, 9).Flag, 1);
    EXPECT_EQ(CellAt(sheet, 3, 10).Type, StoredType::Boolean);
    EXPECT_EQ(CellAt(sheet, 3, 10).Flag, 0);
    // A formula cell reads as a plain cell of its cached value, here a number and next to it a
    // text.
    ExpectNumber(sheet, 3, 11, 2);
    ExpectText(sheet, 3, 12, u"ab");
    ExpectText(sheet, 4, 3, u"日本語のテキスト");
    ExpectText(sheet, 4, 4, u"emoji \U0001F600 and \U0002000B");
    ExpectNumber(sheet, 4, 5, 20210001);
    // The blank cell is stored, unlike its neighbours in the same row.
    EXPECT_EQ(CellAt(sheet, 5, 13).Type, StoredType::Blank);
    // C5 lies inside the used range, yet nothing was written there, so no cell is stored for it.
    EXPECT_EQ(sheet.Find(5, 3), nullptr);
    EXPECT_EQ(sheet.Find(1, 1), nullptr);
}

TEST(XlsxSource, EmptySheetIsA1AloneAndOneColumnIsOneWide) {
    const std::string path = FixturePath("shapes.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    workbook_add_worksheet(wb, "Empty");
    lxw_worksheet* column = workbook_add_worksheet(wb, "Column");
    // Zero-based rows 1 to 4 of column 1 are B2 to B5, each holding its zero-based row number.
    for (int r = 1; r <= 4; ++r) worksheet_write_number(column, r, 1, r, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    auto source = OpenOrFail(path);
    ASSERT_TRUE(source);
    const SheetData empty = LoadOrFail(*source, 0);
    // A sheet without cells still reports a range of one row and one column at A1, while its cell
    // list stays empty.
    EXPECT_EQ(empty.FirstRow, 1);
    EXPECT_EQ(empty.FirstCol, 1);
    EXPECT_EQ(empty.RowCount, 1);
    EXPECT_EQ(empty.ColCount, 1);
    EXPECT_TRUE(empty.Cells.empty());

    const SheetData one = LoadOrFail(*source, 1);
    EXPECT_EQ(one.FirstRow, 2);
    EXPECT_EQ(one.FirstCol, 2);
    EXPECT_EQ(one.RowCount, 4);
    EXPECT_EQ(one.ColCount, 1);
    // B5 was written with r = 4.
    ExpectNumber(one, 5, 2, 4);
}

// Sheets in tab order, a chart sheet among them that is no worksheet, and the
// active sheet as the workbook view names it.
TEST(XlsxSource, ChartSheetsAndTheActiveSheet) {
    // The same three tabs twice, in separate files; the active tab is the one difference.
    for (const bool chartActive : {false, true}) {
        SCOPED_TRACE(chartActive ? "chart sheet active" : "third sheet active");
        const std::string path = FixturePath(chartActive ? "chart-active.xlsx" : "third-active.xlsx");
        lxw_workbook* wb = workbook_new(path.c_str());
        lxw_worksheet* first = workbook_add_worksheet(wb, "First");
        lxw_chartsheet* chartSheet = workbook_add_chartsheet(wb, "Chart");
        lxw_worksheet* third = workbook_add_worksheet(wb, "Form1");
        // These two numbers are the range the chart series refers to.
        worksheet_write_number(first, 0, 0, 1, nullptr);
        worksheet_write_number(first, 1, 0, 2, nullptr);
        worksheet_write_string(third, 1, 1, "third", nullptr);
        lxw_chart* chart = workbook_add_chart(wb, LXW_CHART_COLUMN);
        chart_add_series(chart, nullptr, "=First!$A$1:$A$2");
        chartsheet_set_chart(chartSheet, chart);
        if (chartActive)
            chartsheet_activate(chartSheet);
        else
            worksheet_activate(third);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

        auto source = OpenOrFail(path);
        ASSERT_TRUE(source);
        const auto& sheets = source->Sheets();
        ASSERT_EQ(sheets.size(), 3u);
        EXPECT_EQ(Utf8(sheets[0].Name), "First");
        EXPECT_EQ(Utf8(sheets[1].Name), "Chart");
        EXPECT_EQ(Utf8(sheets[2].Name), "Form1");
        EXPECT_TRUE(sheets[0].IsWorksheet);
        EXPECT_FALSE(sheets[1].IsWorksheet);
        EXPECT_TRUE(sheets[2].IsWorksheet);
        // ActiveSheet is an index from 0 into all tabs, chart sheets included: the chart is 1 and
        // the third tab 2.
        EXPECT_EQ(source->ActiveSheet(), chartActive ? 1 : 2);

        SheetData sheet;
        std::string error;
        // Messages count the sheets from 1, as the tabs are counted.
        EXPECT_FALSE(source->LoadSheet(1, sheet, error));
        EXPECT_NE(error.find("sheet number 2 is not a worksheet"), std::string::npos) << error;
        // Three sheets have the indexes 0 to 2, so 3 is the first one out of range.
        EXPECT_FALSE(source->LoadSheet(3, sheet, error));
        EXPECT_NE(error.find("no sheet number 4"), std::string::npos) << error;
        // Loads from the same source after two refused calls, so a failed load must leave it
        // usable. The temporary sheet lives until ExpectText returns.
        ExpectText(LoadOrFail(*source, 2), 2, 2, u"third");
    }
}

// Packages assembled part by part: what libxlsxwriter never writes.
struct PackageCase {
    const char* Name;
    Package Parts;
    // Checks on the loaded first sheet.
    void (*Check)(const SheetData&);
};

// Each block fills its own Package, starting from the defaults, and the case keeps a copy of it.
std::vector<PackageCase> PackageCases() {
    std::vector<PackageCase> cases;
    {
        Package p;
        // Just the first cell names its position; the other seven follow it through C2 to I2. One
        // of them also has a formula, which must not change how its error is read.
        p.Sheet =
            R"(<row r="2"><c r="B2" t="e"><v>#NULL!</v></c><c t="e"><v>#DIV/0!</v></c>)"
            R"(<c t="e"><v>#VALUE!</v></c><c t="e"><v>#REF!</v></c><c t="e"><v>#NAME?</v></c>)"
            R"(<c t="e"><f>1/0</f><v>#NUM!</v></c><c t="e"><v>#N/A</v></c><c t="e"><v>#SPILL!</v></c></row>)";
        cases.push_back({"errors", p, [](const SheetData& s) {
                             // In the order of the cells above. The last, 0xFF, is what #SPILL!
                             // must give, an error outside the seven with codes of their own.
                             const std::uint8_t codes[] = {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A, 0xFF};
                             for (int i = 0; i < 8; ++i) {
                                 EXPECT_EQ(CellAt(s, 2, 2 + i).Type, StoredType::Error) << i;
                                 EXPECT_EQ(CellAt(s, 2, 2 + i).Flag, codes[i]) << i;
                             }
                         }});
    }
    {
        // Rows and cells without r follow their predecessors.
        Package p;
        // The first row has no number and becomes 1. After row 4 the next unnumbered row is 5, and
        // its cells start again at column A. The cell after C4 is D4.
        p.Sheet =
            R"(<row><c><v>1</v></c><c><v>2</v></c></row><row r="4"><c r="C4"><v>3</v></c><c><v>4</v></c></row>)"
            R"(<row><c><v>5</v></c></row>)";
        cases.push_back({"no r attributes", p, [](const SheetData& s) {
                             ExpectNumber(s, 1, 1, 1);
                             ExpectNumber(s, 1, 2, 2);
                             ExpectNumber(s, 4, 3, 3);
                             ExpectNumber(s, 4, 4, 4);
                             ExpectNumber(s, 5, 1, 5);
                             // The range spans rows 1 to 5 although rows 2 and 3 are absent. Its
                             // width of 4 comes from D4 alone.
                             EXPECT_EQ(s.RowCount, 5);
                             EXPECT_EQ(s.ColCount, 4);
                         }});
    }
    {
        // Rich text runs joined, phonetic runs left out, in the shared
        // strings and in inline strings; _xHHHH_ escapes decoded.
        Package p;
        // Four entries, indexes 0 to 3, the last one empty. In the third, _x005F_ stands for an
        // underscore, so what follows it becomes the literal text _x0041_ and must not be decoded
        // a second time into A.
        p.SharedStrings =
            R"(<si><t>plain</t></si><si><r><t>東京</t></r><r><rPr><b/></rPr><t xml:space="preserve"> 都</t></r>)"
            R"(<rPh sb="0" eb="2"><t>トウキョウ</t></rPh><phoneticPr fontId="1"/></si>)"
            R"(<si><t>a_x000D_b_x005F_x0041_</t></si><si/>)";
        // Covers the ways a cell can hold text: shared, inline with runs, inline with CDATA, and
        // the cached result of a formula. The last cell has a formula but no cached value.
        p.Sheet =
            R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c>)"
            R"(<c r="D1" t="s"><v>3</v></c><c r="E1" t="inlineStr"><is><r><t>漢</t></r><r><t>字</t></r>)"
            R"(<rPh><t>かんじ</t></rPh></is></c><c r="F1" t="inlineStr"><is><t><![CDATA[<cdata>]]></t></is></c>)"
            R"(<c r="G1" t="str"><f>A1</f><v>formula text</v></c><c r="H1" t="str"><f>""</f><v></v></c>)"
            R"(<c r="I1"><f>NOW()</f></c></row>)";
        cases.push_back({"strings", p, [](const SheetData& s) {
                             ExpectText(s, 1, 1, u"plain");
                             ExpectText(s, 1, 2, u"東京 都");
                             ExpectText(s, 1, 3, u"a\rb_x0041_");
                             // The empty entry still takes up index 3 and reads as an empty text,
                             // not as a missing string.
                             ExpectText(s, 1, 4, u"");
                             ExpectText(s, 1, 5, u"漢字");
                             ExpectText(s, 1, 6, u"<cdata>");
                             ExpectText(s, 1, 7, u"formula text");
                             // An empty v element in a string formula gives an empty text, in
                             // contrast to the cell after it, which has no v at all and is blank.
                             ExpectText(s, 1, 8, u"");
                             EXPECT_EQ(CellAt(s, 1, 9).Type,
                                       StoredType::Blank);  // formula without cached value
                         }});
    }
    {
        // ISO 8601 dates become serial numbers of the 1900 system, with the
        // phantom 29 February 1900 counted.
        Package p;
        // The cells have no style, so the checks expect FormatKind::Other: the dates become plain
        // numbers.
        p.Sheet =
            R"(<row r="1"><c r="A1" t="d"><v>2020-04-10</v></c><c r="B1" t="d"><v>2020-04-10T12:00:00</v></c>)"
            R"(<c r="C1" t="d"><v>1900-01-01</v></c><c r="D1" t="d"><v>1900-02-28</v></c>)"
            R"(<c r="E1" t="d"><v>1900-03-01</v></c><c r="F1" t="d"><v>06:00:00</v></c>)"
            R"(<c r="G1" t="d"><v>2020-04-10T09:05:00.5Z</v></c></row>)";
        cases.push_back({"ISO dates 1900", p, [](const SheetData& s) {
                             ExpectNumber(s, 1, 1, 43931);
                             ExpectNumber(s, 1, 2, 43931.5);
                             ExpectNumber(s, 1, 3, 1);
                             // 28 February 1900 is 59 and 1 March is 61; the 60 between them
                             // belongs to the phantom day.
                             ExpectNumber(s, 1, 4, 59);
                             ExpectNumber(s, 1, 5, 61);
                             // A time without a date is the bare fraction of a day: 6 of 24 hours.
                             ExpectNumber(s, 1, 6, 0.25);
                             // 09:05:00.5 is 32700.5 seconds of the 86400 in a day. The trailing Z
                             // does not shift the time.
                             ExpectNumber(s, 1, 7, 43931 + (9 * 3600 + 5 * 60 + 0.5) / 86400.0);
                         }});
    }
    {
        Package p;
        // The default workbook text has no workbookPr, so the whole part is replaced to switch on
        // the 1904 date system.
        p.Workbook =
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
            R"(<workbookPr date1904="1"/><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
        p.Sheet =
            R"(<row r="1"><c r="A1" t="d"><v>2020-04-10</v></c><c r="B1" t="d"><v>1904-01-01</v></c></row>)";
        cases.push_back({"ISO dates 1904", p, [](const SheetData& s) {
                             // The 1904 system starts 1462 days later, so the same date gives
                             // 42469 here, and its first day, 1 January 1904, gives 0.
                             ExpectNumber(s, 1, 1, 43931 - 1462);
                             ExpectNumber(s, 1, 2, 0);
                         }});
    }
    {
        // Cell styles: built-in and custom formats, a custom code that
        // redefines a built-in id, mc:AlternateContent, an s past the table.
        Package p;
        // A cell's s counts the xf entries of cellXfs from 0: formats 0, 164, 44, 14, 22, 165. The
        // entry in cellStyleXfs must not be counted, nor the Choice that requires an unknown x9;
        // either one would shift the later indexes. Format 14 is a built-in date, but here the
        // file defines it as 0.00.
        p.Styles =
            R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
            R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)"
            R"(<numFmts><numFmt numFmtId="164" formatCode="[$-411]ggge&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>)"
            R"(<numFmt numFmtId="165" formatCode="&quot;¥&quot;#,##0"/><numFmt numFmtId="14" formatCode="0.00"/></numFmts>)"
            R"(<cellStyleXfs><xf numFmtId="14"/></cellStyleXfs>)"
            R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="44"/><xf numFmtId="14"/>)"
            R"(<mc:AlternateContent><mc:Choice Requires="x9"><xf numFmtId="0"/></mc:Choice>)"
            R"(<mc:Fallback><xf numFmtId="22"/></mc:Fallback></mc:AlternateContent><xf numFmtId="165"/></cellXfs></styleSheet>)";
        // A1 to E1 use the styles 1 to 5. F1 asks for one past the end of the table, and G1 has an
        // empty s.
        p.Sheet =
            R"(<row r="1"><c r="A1" s="1"><v>1</v></c><c r="B1" s="2"><v>2</v></c><c r="C1" s="3"><v>3</v></c>)"
            R"(<c r="D1" s="4"><v>4</v></c><c r="E1" s="5"><v>5</v></c><c r="F1" s="99"><v>6</v></c>)"
            R"(<c r="G1" s=""><v>7</v></c></row>)";
        cases.push_back({"styles", p, [](const SheetData& s) {
                             ExpectNumber(s, 1, 1, 1, FormatKind::Date);
                             ExpectNumber(s, 1, 2, 2, FormatKind::Currency);
                             // The file's own definition of format 14 wins over the built-in date.
                             ExpectNumber(s, 1, 3, 3, FormatKind::Other);
                             // Style 4 is the xf from the Fallback, the built-in date and time
                             // format 22.
                             ExpectNumber(s, 1, 4, 4, FormatKind::Date);
                             ExpectNumber(s, 1, 5, 5, FormatKind::Other);  // quoted ¥ is literal text
                             // A style out of range or empty does not fail the sheet; the number
                             // is read with no special format.
                             ExpectNumber(s, 1, 6, 6, FormatKind::Other);
                             ExpectNumber(s, 1, 7, 7, FormatKind::Other);
                         }});
    }
    {
        // Strict OOXML: other namespace URIs and relationship types, a
        // prefix on every element.
        Package p;
        const std::string strictRel = "http://purl.oclc.org/ooxml/officeDocument/relationships/";
        p.Workbook = R"(<x:workbook xmlns:x="http://purl.oclc.org/ooxml/spreadsheetml/main" )"
                     R"(xmlns:r="http://purl.oclc.org/ooxml/officeDocument/relationships">)"
                     R"(<x:sheets><x:sheet name="Strict" sheetId="1" r:id="rId1"/></x:sheets></x:workbook>)";
        // These replace the transitional relationships that Write makes. The sheet target has to
        // be normalized to xl/worksheets/S1.xml, and the entry is stored as s1.xml, so the part
        // must be found regardless of case. The default sheet1.xml is still in the zip, but no
        // relationship leads to it.
        p.Extra = {{"_rels/.rels",
                    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                    R"(<Relationship Id="rId1" Type=")" +
                        strictRel +
                        R"(officeDocument" Target="xl/workbook.xml"/>)"
                        "</Relationships>"},
                   {"xl/_rels/workbook.xml.rels",
                    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                    R"(<Relationship Id="rId1" Type=")" +
                        strictRel +
                        R"(worksheet" Target="./sheets/../worksheets/S1.xml"/>)"
                        "</Relationships>"},
                   {"xl/worksheets/s1.xml",
                    R"(<x:worksheet xmlns:x="http://purl.oclc.org/ooxml/spreadsheetml/main">)"
                    R"(<x:dimension ref="A1:Z99"/><x:sheetData><x:row r="2"><x:c r="B2"><x:v>42</x:v></x:c>)"
                    R"(</x:row></x:sheetData></x:worksheet>)"}};
        cases.push_back({"strict", p, [](const SheetData& s) {
                             ExpectNumber(s, 2, 2, 42);
                             EXPECT_EQ(s.RowCount, 1);  // the dimension is not trusted
                             EXPECT_EQ(s.ColCount, 1);
                         }});
    }
    return cases;
}

TEST(XlsxSource, PackagesPartByPart) {
    for (const PackageCase& c : PackageCases()) {
        SCOPED_TRACE(c.Name);
        const std::string path = FixturePath(std::string(c.Name) + ".xlsx");
        c.Parts.Write(path);
        auto source = OpenOrFail(path);
        // OpenOrFail has already recorded the failure, so the remaining packages still get their
        // turn.
        if (!source) continue;
        c.Check(LoadOrFail(*source, 0));
    }
}

// The counts an sst element declares make room before the texts are read;
// a count that is missing, malformed, too small or far too large reads the
// same texts, within a budget a lying count cannot use up.
TEST(XlsxSource, DeclaredSharedStringCountIsOnlyAHint) {
    // 64 KiB, far too little for the room that the largest counts below would ask for, but enough
    // for three short texts.
    constexpr std::size_t kLimit = 64 << 10;
    // Null leaves the attribute out, and 3 is the true count. The last two are 2^32 and 2^64 - 1:
    // the first becomes 0 if cut to 32 bits, and the second overflows as soon as it is multiplied
    // by an entry size.
    const char* counts[] = {nullptr, "0", "1", "3", "abc", "-1", "4294967296", "18446744073709551615"};
    for (const char* count : counts) {
        SCOPED_TRACE(count ? count : "no count");
        Package p;
        // The cells ask for the strings in the order 2, 0, 1, so a table that was shifted or cut
        // short shows up in the checks.
        p.Sheet = R"(<row r="1"><c r="A1" t="s"><v>2</v></c><c r="B1" t="s"><v>0</v></c>)"
                  R"(<c r="C1" t="s"><v>1</v></c></row>)";
        p.Extra = {
            {"xl/sharedStrings.xml",
             std::string(R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")") +
                 (count ? std::string(" uniqueCount=\"") + count + "\"" : std::string()) +
                 "><si><t>one</t></si><si><r><t>t</t></r><r><t>wo</t></r></si><si><t>三</t></si></sst>"}};
        p.SharedStrings = "<si/>";  // the relationship; the part is the one above
        const std::string path = FixturePath("shared_string_count.xlsx");
        p.Write(path);
        std::string error;
        // Opened directly and not through OpenOrFail, because this call takes the memory limit.
        auto source = OpenXlsxSource(path, error, kLimit);
        ASSERT_TRUE(source) << error;
        SheetData sheet;
        ASSERT_TRUE(source->LoadSheet(0, sheet, error)) << error;
        ExpectText(sheet, 1, 1, u"三");
        ExpectText(sheet, 1, 2, u"one");
        // The second entry is split into the runs "t" and "wo", which must still count as one
        // string.
        ExpectText(sheet, 1, 3, u"two");
    }
}

}  // namespace
}  // namespace quillmere::workbook

namespace quillmere::workbook {
namespace {

using namespace test;

// A sheet part of several MiB: inflated on a second thread while it is
// parsed, across many chunk boundaries.
TEST(XlsxSource, LargeSheetReadsWhole) {
    const std::string path = FixturePath("large.xlsx");
    constexpr int kRows = 40000;
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Big");
    char text[64];
    for (int r = 0; r < kRows; ++r) {
        // Zero-based row r + 1 and column 1, so the data starts at B2 and the value of r stands in
        // sheet row r + 2.
        worksheet_write_number(ws, static_cast<lxw_row_t>(r + 1), 1, r * 0.5, nullptr);
        // The characters &, <, > and the quote have special meaning in XML, and the leading
        // character takes several bytes, so texts that fall on a chunk boundary are put to the
        // test as well.
        std::snprintf(text, sizeof text, "行 %d &<>\"", r);
        worksheet_write_string(ws, static_cast<lxw_row_t>(r + 1), 2, text, nullptr);
        worksheet_write_boolean(ws, static_cast<lxw_row_t>(r + 1), 3, r % 2, nullptr);
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    auto source = OpenOrFail(path);
    ASSERT_TRUE(source);
    const SheetData sheet = LoadOrFail(*source, 0);
    EXPECT_EQ(sheet.FirstRow, 2);
    EXPECT_EQ(sheet.FirstCol, 2);
    EXPECT_EQ(sheet.RowCount, kRows);
    EXPECT_EQ(sheet.ColCount, 3);
    // 120000 cells. A wrong count ends the test here, before the lookups below report a failure
    // for each missing cell.
    ASSERT_EQ(sheet.Cells.size(), std::size_t{3} * kRows);
    // Samples 41 rows spread over the whole sheet, from r = 0 to 39880. The step is odd, so r
    // alternates between even and odd and both boolean values are checked.
    for (int r = 0; r < kRows; r += 997) {
        ExpectNumber(sheet, r + 2, 2, r * 0.5);
        std::snprintf(text, sizeof text, "行 %d &<>\"", r);
        EXPECT_EQ(Utf8(sheet.StringOf(CellAt(sheet, r + 2, 3))), text);
        EXPECT_EQ(CellAt(sheet, r + 2, 4).Flag, r % 2);
    }
}

// A large sheet asks now and then, while it is parsed, whether to stop, and
// ends at the first yes: nothing more is read or asked, and the load
// answers false, saying why. Never stopped, it reads whole.
TEST(XlsxSource, AStopEndsTheParseOfALargeSheet) {
    const std::string path = FixturePath("large_stopped.xlsx");
    constexpr int kRows = 40000;
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Big");
    // Two cells in each row, a number and one of two alternating texts, 80000 cells in all.
    for (int r = 0; r < kRows; ++r) {
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 0, r, nullptr);
        worksheet_write_string(ws, static_cast<lxw_row_t>(r), 1, r % 2 ? "はい" : "いいえ", nullptr);
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    for (const int stopAt : {1, 3, 0}) {
        SCOPED_TRACE(stopAt);
        // Opened afresh in each round, so nothing left over from a stopped load can affect the
        // next.
        auto source = OpenOrFail(path);
        ASSERT_TRUE(source);
        // The cell count passed here is that of the whole sheet, 2 * 40000, whichever round it is.
        ExpectLoadStoppedAt(*source, stopAt, std::size_t{2} * kRows, 4);
    }
}

}  // namespace
}  // namespace quillmere::workbook
