#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "workbook/CPfExcel.h"
#include "workbook/csv/CsvSheet.h"
#include "workbook/csv/CsvSource.h"

namespace quillmere::workbook {
namespace {

using Texts = std::vector<std::u16string>;

// Writes bytes to a file of that name in the tests' output folder.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = std::string(QUILLMERE_TEST_OUTPUT_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::unique_ptr<WorkbookSource> Open(const std::string& bytes, std::string& error,
                                     const CsvLimits& limits = {}) {
    return OpenCsvSourceFromMemory(bytes, "dir/roster.csv", u',', error, limits);
}

TEST(CsvSheet, UsedRangeStartsAtA1AndEndsAtTheLastText) {
    const struct {
        const char* Text;
        int Rows, Cols;
    } cases[] = {
        {"", 1, 1},
        {",,\n,,\n", 1, 1},
        {"a", 1, 1},
        {",b\n,\nc,", 3, 2},        // A1 empty, an empty line inside
        {"\n\n,,x\n", 3, 3},        // the only text at C3
        {"a,b,,\n,,\n\n\n", 1, 2},  // empty fields and lines after the text
        {"a,\"\"\n\"\"", 1, 1},     // quoted empty fields are empty too
    };
    for (const auto& c : cases) {
        std::string error;
        auto source = Open(c.Text, error);
        ASSERT_TRUE(source) << c.Text << ": " << error;
        SheetData sheet;
        ASSERT_TRUE(source->LoadSheet(0, sheet, error)) << error;
        EXPECT_EQ(sheet.FirstRow, 1) << c.Text;
        EXPECT_EQ(sheet.FirstCol, 1) << c.Text;
        EXPECT_EQ(sheet.RowCount, c.Rows) << c.Text;
        EXPECT_EQ(sheet.ColCount, c.Cols) << c.Text;
        EXPECT_EQ(sheet.RowStart.size(), static_cast<std::size_t>(c.Rows) + 1) << c.Text;
        EXPECT_EQ(sheet.RowStart.back(), sheet.Cells.size()) << c.Text;
        for (const StoredCell& cell : sheet.Cells) {
            EXPECT_EQ(cell.Type, StoredType::SharedString) << c.Text;
            EXPECT_FALSE(sheet.StringOf(cell).empty()) << c.Text;  // an empty field is no cell
        }
    }
}

TEST(CsvSource, IsOneActiveWorksheetNamedAfterTheFile) {
    std::string error;
    auto source = Open("a,b\n", error);
    ASSERT_TRUE(source) << error;
    ASSERT_EQ(source->Sheets().size(), 1u);
    EXPECT_EQ(source->Sheets()[0].Name, u"roster");
    EXPECT_TRUE(source->Sheets()[0].IsWorksheet);
    EXPECT_EQ(source->ActiveSheet(), 0);
    EXPECT_FALSE(source->Date1904());

    // Every load is a whole sheet of its own, its texts held by the source.
    SheetData first, second;
    ASSERT_TRUE(source->LoadSheet(0, first, error));
    ASSERT_TRUE(source->LoadSheet(0, second, error));
    ASSERT_NE(first.Find(1, 2), nullptr);
    EXPECT_EQ(first.StringOf(*first.Find(1, 2)), u"b");
    EXPECT_EQ(second.StringOf(*second.Find(1, 2)), u"b");
    EXPECT_FALSE(source->LoadSheet(1, second, error));
    EXPECT_NE(error, "");

    const auto unnamed = OpenCsvSourceFromMemory("", "", u',', error);
    ASSERT_TRUE(unnamed) << error;
    EXPECT_EQ(unnamed->Sheets()[0].Name, u"Sheet1");
}

TEST(CsvSource, RefusesFilesPastTheLimits) {
    CsvLimits small;
    small.MaxBytes = 12;
    small.MaxRows = 3;
    small.MaxCols = 3;
    small.MaxCells = 4;
    const struct {
        const char* Text;
        const char* Error;  // empty when the file opens
    } cases[] = {
        {"a\nb\nc\n", ""},
        {"a\nb\n\nd", "dir/roster.csv: row 4: more than 3 rows"},
        {"a\n\n\n\n", "dir/roster.csv: row 4: more than 3 rows"},  // empty lines are rows too
        {"a,,c\n", ""},
        {"a,b\n,,,", "dir/roster.csv: row 2: more than 3 fields"},  // empty fields are columns too
        {"a,b\nc,d", ""},
        {"a,b\nc,d\ne", "dir/roster.csv: row 3: more than 4 fields with text"},
        {"123456789012", ""},
        {"1234567890123", "dir/roster.csv: file too large for a CSV file (over 12 bytes)"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto source = Open(c.Text, error, small);
        if (*c.Error == '\0') {
            EXPECT_TRUE(source) << c.Text << ": " << error;
        } else {
            EXPECT_FALSE(source) << c.Text;
            EXPECT_EQ(error.substr(0, std::string(c.Error).size()), c.Error) << c.Text;
        }
    }
}

// A caller's column limit beyond what a stored cell holds is lowered to it:
// a field past it is refused, never stored in a column that wrapped around.
TEST(CsvSource, RefusesColumnsBeyondWhatACellHolds) {
    CsvLimits wide;
    wide.MaxCols = 100000;
    const struct {
        std::size_t Field;  // of the one text on the line, from 1
        bool Opens;
    } cases[] = {{kMaxStoredCol, true}, {kMaxStoredCol + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        std::string error;
        const auto source = Open(std::string(c.Field - 1, ',') + "x\n", error, wide);
        if (!c.Opens) {
            EXPECT_FALSE(source);
            EXPECT_NE(error.find("more than 65,535 fields"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(source) << error;
        SheetData sheet;
        ASSERT_TRUE(source->LoadSheet(0, sheet, error)) << error;
        EXPECT_EQ(sheet.ColCount, static_cast<int>(c.Field));
        const StoredCell* cell = sheet.Find(1, static_cast<int>(c.Field));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(sheet.StringOf(*cell), u"x");
    }
}

// The decoded text, the cells and their texts take their room from one
// budget, checked as the fields are read.
TEST(CsvSource, RefusesAFileBeyondTheMemoryBudget) {
    CsvLimits small;
    small.MaxMemory = 64 << 10;
    std::string manyFields;
    for (int i = 0; i < 3000; ++i) manyFields += i % 10 == 9 ? "x\n" : "x,";
    const struct {
        const char* Name;
        std::string Text;
        const char* Error;  // empty when the file opens
    } cases[] = {
        {"a few fields", "a,b\nc,d\n", ""},
        {"3,000 fields of one letter", manyFields, "dir/roster.csv: row "},
        {"a text longer than the budget", std::string(40 << 10, 'x'),
         "dir/roster.csv: reading it would take"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        const auto source = Open(c.Text, error, small);
        if (*c.Error == '\0') {
            EXPECT_TRUE(source) << error;
            EXPECT_TRUE(Open(c.Text, error));
            continue;
        }
        EXPECT_FALSE(source);
        EXPECT_EQ(error.substr(0, std::string(c.Error).size()), c.Error);
        EXPECT_NE(error.find("more than 65536 bytes of memory"), std::string::npos) << error;
        EXPECT_TRUE(Open(c.Text, error)) << error;  // within the default budget
    }
}

TEST(CsvSource, HoldsAWholeSheetAndNoMore) {
    std::string error;
    auto wide = Open(std::string(16383, ',') + "x", error);
    ASSERT_TRUE(wide) << error;
    SheetData sheet;
    ASSERT_TRUE(wide->LoadSheet(0, sheet, error));
    EXPECT_EQ(sheet.ColCount, 16384);
    EXPECT_FALSE(Open(std::string(16384, ','), error));
    EXPECT_EQ(error, "dir/roster.csv: row 1: more than 16,384 fields, the most columns a sheet holds");

    auto tall = Open(std::string(1048575, '\n') + "x", error);
    ASSERT_TRUE(tall) << error;
    ASSERT_TRUE(tall->LoadSheet(0, sheet, error));
    EXPECT_EQ(sheet.RowCount, 1048576);
    EXPECT_FALSE(Open(std::string(1048576, '\n') + "x", error));
    EXPECT_EQ(error, "dir/roster.csv: row 1,048,577: more than 1,048,576 rows, the most a sheet holds");
}

TEST(CsvSource, SeparatorFollowsTheFileName) {
    const struct {
        const char* Path;
        char16_t Separator;
    } cases[] = {
        {"a.csv", u','},     {"a.tsv", u'\t'}, {"dir/A.TXT", u'\t'}, {"a.Tsv", u'\t'},
        {"a.tsv.bak", u','}, {"tsv", u','},    {"dir.tsv/a", u','},  {"dir.csv/a.txt", u'\t'},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvSeparatorFor(c.Path), c.Separator) << c.Path;
}

// A roster as Excel on Japanese Windows saves it: CP932, CR LF, a note
// with a line break, an id column of texts that look like numbers.
const std::string kRosterCp932 =
    "\x8F\x6F\x90\xC8\x94\xD4\x8D\x86,\x8E\x81\x96\xBC,\x94\xF5\x8D\x6C\r\n"  // 出席番号,氏名,備考
    "001,\x8E\x52\x93\x63 \x91\xBE\x98\x59,\"\x93\xF1\x8D\x73\x82\xCC\r\n\x94\xF5\x8D\x6C\"\r\n"  // 001,山田
                                                                                                  // 太郎,"二行の\r\n備考"
    "002,\"\x8D\xB2\x93\xA1 \"\"\x89\xD4\x8E\x71\"\"\",\r\n"  // 002,"佐藤 ""花子""",
    ",\x97\xE9\x96\xD8,1e3\r\n"                               // ,鈴木,1e3
    "010,=1+1,2024/04/01\r\n";

TEST(CsvSource, ReaderReadsACp932RosterRowByRow) {
    CPfExcel reader{TextLocale{}, OpenCsvSource};
    ASSERT_TRUE(reader.Open(WriteFile("roster.csv", kRosterCp932))) << reader.ErrorMessage;
    EXPECT_EQ(reader.GetRowCount(), 5);
    EXPECT_EQ(reader.GetColCount(), 3);

    const Texts expected[] = {
        {u"出席番号", u"氏名", u"備考"},  {u"001", u"山田 太郎", u"二行の\r\n備考"},
        {u"002", u"佐藤 \"花子\"", u""},  {u"", u"鈴木", u"1e3"},
        {u"010", u"=1+1", u"2024/04/01"},
    };
    for (int i = 0; i < 5; ++i) {
        Texts row;
        EXPECT_TRUE(reader.ReadRow(i, row)) << reader.ErrorMessage;
        EXPECT_EQ(row, expected[i]) << i;
    }
    Texts beyond;
    EXPECT_FALSE(reader.ReadRow(5, beyond));

    // Cells as the merge reads them: texts as they stand, empty outside.
    EXPECT_EQ(reader.ReadCell(2, 1), u"001");
    EXPECT_EQ(reader.ReadCell(5, 3), u"2024/04/01");
    EXPECT_EQ(reader.ReadCell(3, 3), u"");
    EXPECT_EQ(reader.ReadCell(6, 1), u"");
    EXPECT_EQ(reader.ReadCell(1, 4), u"");
    EXPECT_TRUE(reader.SelectSheet(u"ROSTER"));
}

TEST(CsvSource, ReaderReadsATabSeparatedUtf8File) {
    CPfExcel reader{TextLocale{}, OpenCsvSource};
    // A1 empty: the used range still starts there.
    ASSERT_TRUE(reader.Open(WriteFile("members.tsv", "\xEF\xBB\xBF\tメール\r\n𠮷田,a,b\tx@example.jp\r\n")))
        << reader.ErrorMessage;
    EXPECT_EQ(reader.GetRowCount(), 2);
    EXPECT_EQ(reader.GetColCount(), 2);
    Texts rows;
    EXPECT_TRUE(reader.ReadRow(0, rows));
    EXPECT_TRUE(reader.ReadRow(1, rows));
    EXPECT_EQ(rows, (Texts{u"", u"メール", u"𠮷田,a,b", u"x@example.jp"}));
}

TEST(CsvSource, ReaderReportsFilesThatDoNotOpen) {
    CPfExcel reader{TextLocale{}, OpenCsvSource};
    const std::string missing = std::string(QUILLMERE_TEST_OUTPUT_DIR) + "/missing.csv";
    std::filesystem::remove(missing);
    EXPECT_FALSE(reader.Open(missing));
    EXPECT_EQ(reader.ErrorMessage.rfind("cannot open " + missing, 0), 0u) << reader.ErrorMessage;
    EXPECT_EQ(reader.GetRowCount(), -1);

    reader.ErrorMessage.clear();
    EXPECT_FALSE(reader.Open(QUILLMERE_TEST_OUTPUT_DIR));  // a folder
    EXPECT_NE(reader.ErrorMessage, "");
}

// The reader's own choice of source: a file that is neither zip nor compound
// file is CSV when its name says so, in any case; other names stay refused.
TEST(CsvSource, ReaderChoosesCsvByNameWhenTheContentIsNoWorkbook) {
    const struct {
        const char* name;
        bool opens;
        const char16_t* b1;
    } cases[] = {
        {"by-name.csv", true, u"y"},   {"by-name.CSV", true, u"y"},  {"by-name.tsv", true, u"x,y"},
        {"by-name.txt", true, u"x,y"}, {"by-name.xlsx", false, u""}, {"by-name.dat", false, u""},
    };
    for (const auto& c : cases) {
        CPfExcel reader;
        const bool opened = reader.Open(WriteFile(c.name, "a\tb,c\r\nw\tx,y\r\n"));
        EXPECT_EQ(opened, c.opens) << c.name << ": " << reader.ErrorMessage;
        EXPECT_EQ(reader.ReadCell(2, 2), c.b1) << c.name;
    }
    // A zip keeps its reader whatever the name: this one is no workbook inside.
    CPfExcel reader;
    EXPECT_FALSE(reader.Open(WriteFile("zip.csv", std::string("PK\x03\x04", 4) + "a,b\r\n")));
    EXPECT_EQ(reader.ErrorMessage.find("not a workbook"), std::string::npos) << reader.ErrorMessage;
}

}  // namespace
}  // namespace quillmere::workbook
