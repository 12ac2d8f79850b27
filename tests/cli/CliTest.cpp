/*
 * Tests the dump command from its parts up to the whole: JSON strings, cell ranges and arguments
 * first, then the JSON that WriteDump writes and the exit codes of RunDump. The WriteDump tests go
 * through Dump, which parses arguments as given on a command line and reads a fake workbook from
 * DumpBook or one built in the test. Most outputs are compared whole, so the order of the keys and
 * the line breaks count as well.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CellRange.h"
#include "DumpCommand.h"
#include "JsonText.h"
#include "PosixTextLocale.h"
#include "fixtures/FakeWorkbookSource.h"
#include "fixtures/TextWorkbook.h"

namespace quillmere {
namespace {

using namespace test;
using workbook::SheetBuilder;

TEST(JsonText, EscapesAndEncodes) {
    const struct {
        std::u16string_view Text;
        const char* Json;
    } cases[] = {
        {u"", R"("")"},
        {u"plain 名前", R"("plain 名前")"},
        {u"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        {u"a\nb\rc\td\be\ff", R"("a\nb\rc\td\be\ff")"},
        {std::u16string_view(u"\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {u"𠮷野家 😀", R"("𠮷野家 😀")"},                             // pairs become one character
        {u"x\xD83D", "\"x\xEF\xBF\xBD\""},                          // a high surrogate at the end
        {u"\xDE00y\xD83D\"", "\"\xEF\xBF\xBDy\xEF\xBF\xBD\\\"\""},  // lone low, high before a quote
    };
    for (const auto& c : cases) {
        std::string out;
        AppendJsonString(c.Text, out);
        EXPECT_EQ(out, c.Json);
    }
    std::string out;
    // The overload for bytes replaces an invalid one with U+FFFD and goes on, so the quotes after
    // it are still escaped.
    AppendJsonString(std::string_view("bad \xFF byte \"q\""), out);
    EXPECT_EQ(out, "\"bad \xEF\xBF\xBD byte \\\"q\\\"\"");
}

// Expected gives the row before the column. Letters count in base 26 with A as 1: AA is 26 + 1 =
// 27, and XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column. XFE1 and A1048577 lie one past
// the limits. Corners given backwards, as in F9:A1, are put in order.
TEST(ParseCellRange, RangesAndSingleCells) {
    const struct {
        const char* Text;
        bool Parses;
        CellRange Expected;
    } cases[] = {
        {"A1:F9", true, {1, 1, 9, 6}},
        {"F9:A1", true, {1, 1, 9, 6}},
        {"c3", true, {3, 3, 3, 3}},
        {"AA10:ab12", true, {10, 27, 12, 28}},
        {"XFD1048576", true, {1048576, 16384, 1048576, 16384}},
        {"XFE1", false, {}},
        {"A1048577", false, {}},
        {"A0", false, {}},
        {"A01", false, {}},
        {"1A", false, {}},
        {"A", false, {}},
        {"ABCD1", false, {}},
        {"A1:", false, {}},
        {"A1:B2:C3", false, {}},
        {"", false, {}},
        {"A1 ", false, {}},
    };
    for (const auto& c : cases) {
        const auto r = ParseCellRange(c.Text);
        // Stops the test on a mismatch, so that r is never read without a value below.
        ASSERT_EQ(r.has_value(), c.Parses) << c.Text;
        if (!r) continue;
        EXPECT_EQ(r->FirstRow, c.Expected.FirstRow) << c.Text;
        EXPECT_EQ(r->FirstCol, c.Expected.FirstCol) << c.Text;
        EXPECT_EQ(r->LastRow, c.Expected.LastRow) << c.Text;
        EXPECT_EQ(r->LastCol, c.Expected.LastCol) << c.Text;
    }
}

// The same o serves each call, so the checks for an absent Sheet or Cells also show that nothing
// remains from the call before.
TEST(ParseDumpArguments, OptionsAndFile) {
    DumpOptions o;
    std::string error;
    ASSERT_TRUE(ParseDumpArguments({"--sheet", "Ｆｏｒｍ１", "--cells=B2:C3", "book.xlsx"}, o, error))
        << error;
    EXPECT_EQ(o.File, "book.xlsx");
    EXPECT_EQ(o.Sheet, u"Ｆｏｒｍ１");
    ASSERT_TRUE(o.Cells);
    EXPECT_EQ(o.Cells->LastCol, 3);

    // An empty sheet name is still a name, unlike no option at all. After "--" a leading dash
    // belongs to the file's name.
    ASSERT_TRUE(ParseDumpArguments({"--sheet=", "--", "-odd name.xlsx"}, o, error)) << error;
    EXPECT_EQ(o.File, "-odd name.xlsx");
    EXPECT_EQ(o.Sheet, u"");
    EXPECT_FALSE(o.Cells);

    ASSERT_TRUE(ParseDumpArguments({"book.xlsx"}, o, error));
    EXPECT_FALSE(o.Sheet);
    ASSERT_TRUE(ParseDumpArguments({"--help"}, o, error));
    EXPECT_TRUE(o.Help);

    // Among these, Z lacks its row, an option may not be given twice, and --sheetx must not pass
    // for --sheet.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"a.xlsx", "b.xlsx"},
        {"--sheet"},
        {"a.xlsx", "--sheet"},
        {"--cells", "A1:Z", "a.xlsx"},
        {"--cells", "A1", "--cells", "B2", "a.xlsx"},
        {"--sheet", "x", "--sheet", "y", "a.xlsx"},
        {"--verbose", "a.xlsx"},
        {"--sheetx", "a.xlsx"},
    };
    for (const auto& args : bad) {
        // Otherwise the message of an earlier case could satisfy the check below.
        error.clear();
        EXPECT_FALSE(ParseDumpArguments(args, o, error)) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(error, "");
    }
}

// The cells of Data fill B2:C3, so its used range is 2 by 2 and does not begin at A1. B3 holds an
// error value; the second argument of SharedCell is an index into SharedStrings.
std::shared_ptr<FakeWorkbook> DumpBook() {
    auto book = std::make_shared<FakeWorkbook>();
    book->SharedStrings = {u"a\"b", u"𠮷"};
    SheetBuilder sheet;
    sheet.Add(2, SharedCell(2, 0));
    sheet.Add(2, NumberCell(3, 43931.5, workbook::FormatKind::Date));
    sheet.Add(3, ErrorCell(2, 0x2A));
    sheet.Add(3, SharedCell(3, 1));
    book->AddWorksheet(u"Data", &sheet);
    SheetBuilder form;
    form.Add(1, NumberCell(1, 1));
    book->AddWorksheet(u"Form1", &form);
    return book;
}

// A null book stands for a file that does not open. The file name in args need not exist on disk;
// open receives what WriteDump returns.
std::string Dump(std::shared_ptr<FakeWorkbook> book, const std::vector<std::string>& args, bool& open) {
    DumpOptions options;
    std::string error;
    EXPECT_TRUE(ParseDumpArguments(args, options, error)) << error;
    workbook::CPfExcel reader(workbook::TextLocale{}, FakeOpener{std::move(book)}());
    std::ostringstream out;
    open = WriteDump(reader, options, out);
    return out.str();
}

// The rows cover the used range and show the date as its number, 43931.5; the cells show it
// formatted, the half day as 12:00:00. The error value in B3 fails its whole row, while among the
// cells it only leaves its own text empty and C3 is still shown. Column A lies outside the used
// range and reads as empty.
TEST(WriteDump, RowsCellsAndTheMessage) {
    bool open = false;
    EXPECT_EQ(Dump(DumpBook(), {"--cells", "A2:C3", "book.xlsx"}, open),
              "{\"open\":true,\"select\":null,\"colCount\":2,\"rowCount\":2,\"rows\":[\n"
              "{\"ok\":true,\"texts\":[\"a\\\"b\",\"43931.5\"]},\n"
              "{\"ok\":false,\"texts\":[]}\n"
              "],\"cells\":[\n"
              "[\"\",\"a\\\"b\",\"2020/04/10 12:00:00\"],\n"
              "[\"\",\"\",\"𠮷\"]\n"
              "],\"error\":\"book.xlsx: cell B3 holds the error value #N/A\"}\n");
    EXPECT_TRUE(open);
}

// Sheet names match without regard to case.
TEST(WriteDump, SelectedSheet) {
    bool open = false;
    EXPECT_EQ(Dump(DumpBook(), {"--sheet", "form1", "book.xlsx"}, open),
              "{\"open\":true,\"select\":true,\"colCount\":1,\"rowCount\":1,\"rows\":[\n"
              "{\"ok\":false,\"texts\":[]}\n"
              "],\"error\":\"\"}\n");
    // With no such sheet, select is false, but the counts are those of Data: the dump goes on with
    // that sheet.
    const std::string missing = Dump(DumpBook(), {"--sheet", "Form2", "book.xlsx"}, open);
    EXPECT_TRUE(
        missing.starts_with("{\"open\":true,\"select\":false,\"colCount\":2,\"rowCount\":2,\"rows\":["))
        << missing;
}

TEST(WriteDump, FailedOpen) {
    // Starts as true, so that the check at the end proves WriteDump returned false.
    bool open = true;
    // The cells asked for are written out as empty texts even with no sheet open; the message
    // names the last of them, B2.
    EXPECT_EQ(Dump(nullptr, {"--sheet", "Form1", "--cells", "A1:B2", "missing.xlsx"}, open),
              "{\"open\":false,\"select\":false,\"colCount\":-1,\"rowCount\":-1,\"rows\":[],\"cells\":[\n"
              "[\"\",\"\"],\n"
              "[\"\",\"\"]\n"
              "],\"error\":\"no sheet is open to read the cell (2, 2) from\"}\n");
    EXPECT_FALSE(open);
}

// A used range reaching XFD1048576 would be 17 billion empty texts: its rows
// are null, and so are the cells of a range as large; a small range shows
// any part of the sheet, the far-away cell too. RunDump then says why and
// exits with 1.
TEST(WriteDump, UsedRangeTooLargeToWriteOut) {
    auto book = std::make_shared<FakeWorkbook>();
    book->SharedStrings = {u"id", u"far"};
    SheetBuilder sheet;
    sheet.Add(1, SharedCell(1, 0));
    sheet.Add(1048576, SharedCell(16384, 1));
    book->AddWorksheet(u"Data", &sheet);
    bool open = false;
    // XFC1048576 is empty and its neighbour holds the text, so the two cells also show that the
    // columns are not shifted.
    EXPECT_EQ(Dump(book, {"--cells", "XFC1048576:XFD1048576", "book.xlsx"}, open),
              "{\"open\":true,\"select\":null,\"colCount\":16384,\"rowCount\":1048576,\"rows\":null,"
              "\"cells\":[\n[\"\",\"far\"]\n],\"error\":\"\"}\n");
    EXPECT_TRUE(open);
    // For WriteDump a null is no failure: error stays empty.
    EXPECT_EQ(Dump(book, {"--cells", "A1:XFD1048576", "book.xlsx"}, open),
              "{\"open\":true,\"select\":null,\"colCount\":16384,\"rowCount\":1048576,\"rows\":null,"
              "\"cells\":null,\"error\":\"\"}\n");

    // RunDump opens its file by path, so this needs a real workbook, with texts in the first and
    // the last cell a sheet can have.
    const std::string path =
        WriteXlsx("far-dump.xlsx", {{"Sheet1", {{"id"}}, 1, 1, {{1048576, 16384, "far"}}}});
    std::ostringstream out, err;
    // The exit code is 1 although the JSON is written to out; the reason goes to err alone.
    EXPECT_EQ(RunDump({path}, out, err), 1);
    EXPECT_TRUE(
        out.str().starts_with("{\"open\":true,\"select\":null,\"colCount\":16384,\"rowCount\":1048576,"
                              "\"rows\":null,\"error\":\"\"}"))
        << out.str();
    // In the language the environment asks for, as every message of the core.
    const bool japanese = MessageLanguageFromEnvironment() == Language::Japanese;
    // 1,048,576 * 16,384 is 17,179,869,184, sixteen times the limit of 1,073,741,824.
    EXPECT_EQ(
        err.str(),
        "quillmere-cli dump: " + path +
            (japanese
                 ? ": 表は 1,048,576 行 × 16,384 列、17,179,869,184 個の欄があり、書き出すには大きすぎます"
                   "（1,073,741,824 個まで）。ファイルは作成しません。\n"
                 : ": The table has 1,048,576 rows × 16,384 columns, 17,179,869,184 fields, too many "
                   "to write out (at most 1,073,741,824). No file is made.\n"));
}

// A usage error exits with 2 and leaves out empty, so that no program reading the JSON gets the
// usage text instead. Help that was asked for goes to out and exits with 0.
TEST(RunDump, UsageErrorsAndHelp) {
    std::ostringstream out, err;
    EXPECT_EQ(RunDump({"--cells", "nonsense", "book.xlsx"}, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("usage: quillmere-cli dump"), std::string::npos);

    std::ostringstream helpOut, helpErr;
    EXPECT_EQ(RunDump({"--help"}, helpOut, helpErr), 0);
    EXPECT_NE(helpOut.str().find("usage: quillmere-cli dump"), std::string::npos);
}

}  // namespace
}  // namespace quillmere
