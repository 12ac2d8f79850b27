#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/export/XlsxColumnWidths.h"
#include "core/export/XlsxExport.h"
#include "core/export/XlsxLimits.h"
#include "core/messages/Messages.h"
#include "core/table/TallySession.h"
#include "fixtures/FileBytes.h"
#include "fixtures/ZipArchiveFile.h"
#include "unicode/Utf8.h"
#include "workbook/CPfExcel.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// Texts a spreadsheet would take for something else, and texts XML cannot
// carry as they are.
const TextList kTrickyTexts = {
    u"00123",             // an id with leading zeros
    u"1234567890123456",  // sixteen digits, more than a double holds
    u"=1+1",              // a formula
    u"=HYPERLINK(\"http://x\",\"y\")",
    u"+81 90",
    u"@SUM(A1)",
    u"1-2",  // a date
    u"3/4",
    u"TRUE",
    u"1e5",
    u"two\nlines",
    u"cr\r\nlf",
    u"\rlone cr",
    u" lead",
    u"trail ",
    u"\ttab",
    u"<&>\"'",
    u"'apostrophe",
    u"_x0041_ is not A",
    u"_x005F_",
    u"_x12",
    u"ctl\x01\x1F",
    Text(u"nul\0here", 8),
    u"\uFFFE\uFFFF",
    u"\U00020BB7田 Zo\u00EB \U0001F600",
    u"回答",
};

TallyTable TrickyTable() {
    TallyTable table;
    table.SetColCount(4);
    table.SetRowCount(static_cast<int>(kTrickyTexts.size()) + 2);
    table.Assign(0, TextList{u"回答", u"id", u"クラス", u"Q1"});
    for (int i = 0; i < static_cast<int>(kTrickyTexts.size()); ++i) {
        table.SetCell(i + 1, i % 4, kTrickyTexts[i]);
        table.SetCell(i + 1, (i + 2) % 4, u"x" + Text(1, u'0' + i % 10));
    }
    // Hidden: a cell right of the last column and a row below the last row.
    table.SetCell(1, 4, u"hidden column");
    table.SetCell(table.RowCount(), 0, u"hidden row");
    return table;
}

// The text of every entry of the archive whose name starts with prefix.
std::string ZipText(const fs::path& file, const std::string& prefix) {
    std::string all;
    EXPECT_TRUE(test::EditZipEntries(file.string(), prefix, [&all](std::string& content) {
        all += content;
        return false;
    }));
    return all;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class XlsxFile : public testing::Test {
protected:
    test::FreshFolder folder_{"quillmere-xlsx-"};
    const fs::path& Dir() const { return folder_.Path(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Read back through our own reader, every cell of the table is the text it
// was, in a sheet named as given, and nothing hidden came along.
TEST_F(XlsxFile, EveryCellReadsBackAsTheSameText) {
    const TallyTable table = TrickyTable();
    const fs::path file = Dir() / "table.xlsx";
    SaveXlsxFile(table, TableSheet::Pending, file, Language::Japanese);

    workbook::CPfExcel reader;
    ASSERT_TRUE(reader.Open(file)) << reader.ErrorMessage;
    ASSERT_TRUE(reader.SelectSheet(SheetNameText(TableSheet::Pending, Language::Japanese)));
    EXPECT_FALSE(reader.SelectSheet(u"Sheet1"));
    EXPECT_EQ(reader.GetFirstRow(), 1);
    EXPECT_EQ(reader.GetFirstCol(), 1);
    EXPECT_EQ(reader.GetColCount(), table.ColCount());
    EXPECT_EQ(reader.GetRowCount(), table.RowCount() - 1);  // the last row is empty
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col)
            EXPECT_EQ(reader.ReadCell(row + 1, col + 1), table.Cell(row, col))
                << Utf8FromUtf16(table.Cell(row, col)) << " at row " << row << ", column " << col;
    EXPECT_EQ(reader.ReadCell(2, 5), u"");
    EXPECT_EQ(reader.ReadCell(table.RowCount() + 1, 1), u"");
    EXPECT_EQ(Names(), std::vector<std::string>{"table.xlsx"});  // no temporary file or folder left
}

// Every cell a text in the Text format (nothing to read as a number, date
// or formula); the heading bold, frozen and filtered; columns sized.
TEST_F(XlsxFile, CellsAreTextsUnderABoldFrozenFilteredHeading) {
    TallyTable table = TrickyTable();
    table.SetCell(2, 1, Text(200, u'w'));
    const fs::path file = Dir() / "table.xlsx";
    SaveXlsxFile(table, TableSheet::Members, file, Language::Japanese);

    const std::string sheet = ZipText(file, "xl/worksheets/sheet1.xml");
    const std::string styles = ZipText(file, "xl/styles.xml");
    // Every cell a shared string: a text, never a formula or a number.
    EXPECT_EQ(Occurrences(sheet, "<c "), Occurrences(sheet, "t=\"s\""));
    EXPECT_EQ(Occurrences(sheet, "<f>"), 0u);
    EXPECT_EQ(Occurrences(sheet, "<is>"), 0u);
    EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos) << sheet.substr(0, 2000);
    EXPECT_NE(sheet.find("ySplit=\"1\""), std::string::npos);
    EXPECT_NE(sheet.find("<autoFilter ref=\"A1:D28\"/>"), std::string::npos);
    EXPECT_NE(sheet.find("width=\"" + std::to_string(static_cast<int>(kMaxXlsxColumnWidth))),
              std::string::npos);  // column B, capped
    EXPECT_NE(styles.find("numFmtId=\"49\""), std::string::npos);
    EXPECT_NE(styles.find("<b/>"), std::string::npos);
    EXPECT_NE(styles.find("wrapText=\"1\""), std::string::npos);
    EXPECT_EQ(Occurrences(ZipText(file, "xl/workbook.xml"), "<sheet "), 1u);
    EXPECT_NE(ZipText(file, "xl/workbook.xml").find("name=\"全員\""), std::string::npos);
}

// Each text the sheet shows is in the shared strings once, and nothing
// else is: not a hidden cell's text, nor one that only the other table of
// the session (which shares the pool) holds, such as the answers of those
// who have answered when only the pending table is saved.
TEST_F(XlsxFile, SharedStringsHoldEachShownTextOnceAndNothingElse) {
    TallySession session;
    session.Members.SetColCount(3);
    session.Members.SetRowCount(4);
    session.Members.Assign(0, TextList{u"回答", u"id", u"Q1"});
    session.Members.Assign(1, TextList{u"1", u"S001", u"secret answer"});
    session.Members.Assign(2, TextList{u"", u"S002", u""});
    session.Members.Assign(3, TextList{u"", u"S003", u""});
    session.Pending.SetColCount(2);
    session.Pending.SetRowCount(4);
    session.Pending.Assign(0, TextList{u"回答", u"id"});
    session.Pending.Assign(1, session.Members, 2);
    session.Pending.Assign(2, session.Members, 3);
    session.Pending.SetCell(1, 2, u"hidden column");
    session.Pending.SetCell(3, 0, u"回答");  // the heading's text again
    session.Pending.SetCell(4, 1, u"hidden row");
    const fs::path file = Dir() / "pending.xlsx";
    SaveXlsxFile(session.Pending, TableSheet::Pending, file, Language::Japanese);

    const std::string strings = ZipText(file, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("count=\"5\" uniqueCount=\"4\""), std::string::npos) << strings;
    for (const char* text : {"回答", "id", "S002", "S003"})
        EXPECT_EQ(Occurrences(strings, std::string("<t>") + text + "</t>"), 1u) << text;
    const std::string everything = ZipText(file, "");
    for (const char* text : {"secret answer", "S001", "hidden column", "hidden row"})
        EXPECT_EQ(everything.find(text), std::string::npos) << text;
}

// Shapes a table takes beside the dense one: no text at all (the workbook
// then has no shared strings), rows without a text between others, gaps
// within a row and columns past Z. Each reads back cell for cell.
TEST_F(XlsxFile, SparseTablesReadBackCellForCell) {
    TallyTable empty;
    TallyTable headingOnly;
    headingOnly.SetColCount(3);
    headingOnly.SetRowCount(4);
    headingOnly.Assign(0, TextList{u"回答", u"", u"Q2"});
    TallyTable gaps;
    gaps.SetColCount(40);
    gaps.SetRowCount(6);
    gaps.SetCell(0, 0, u"回答");
    gaps.SetCell(0, 39, u"AN");
    gaps.SetCell(1, 0, u"a");
    gaps.SetCell(1, 27, u"AB");
    gaps.SetCell(1, 28, u"AC");
    gaps.SetCell(3, 39, u"a");
    gaps.SetCell(4, 1, u"B5");
    gaps.SetCell(4, 2, u"C5");
    gaps.SetCell(4, 4, u"E5");
    const struct {
        const char* Name;
        const TallyTable& Table;
        int UsedRows;  // as the reader reports them: A1 of a sheet without cells
    } cases[] = {{"empty", empty, 1}, {"heading only", headingOnly, 1}, {"gaps", gaps, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = Dir() / (std::string(c.Name) + ".xlsx");
        SaveXlsxFile(c.Table, TableSheet::Members, file, Language::Japanese);
        workbook::CPfExcel reader;
        ASSERT_TRUE(reader.Open(file)) << reader.ErrorMessage;
        ASSERT_TRUE(reader.SelectSheet(SheetNameText(TableSheet::Members, Language::Japanese)));
        EXPECT_EQ(reader.GetRowCount(), c.UsedRows);
        for (int row = 0; row < c.Table.RowCount(); ++row)
            for (int col = 0; col < c.Table.ColCount(); ++col)
                EXPECT_EQ(reader.ReadCell(row + 1, col + 1), c.Table.Cell(row, col))
                    << "row " << row << ", column " << col;
    }
}

TEST_F(XlsxFile, ReplacesAFileWholeAndKeepsItWhenRefused) {
    const fs::path file = Dir() / "out.xlsx";
    std::ofstream(file) << "old";
    chmod(file.c_str(), 0640);
    SaveXlsxFile(TrickyTable(), TableSheet::Members, file, Language::Japanese);
    EXPECT_EQ(test::ReadFileBytes(file).substr(0, 2), "PK");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // Each refused before the target is touched, with the reason.
    std::ofstream(file) << "old";
    TallyTable tooManyRows;
    tooManyRows.SetRowCount(kMaxXlsxRows + 1);
    TallyTable tooManyCols;
    tooManyCols.SetColCount(kMaxXlsxCols + 1);
    TallyTable longCell;
    longCell.SetColCount(3);
    longCell.SetRowCount(3);
    longCell.SetCell(1, 2, Text(kMaxXlsxCellLength + 1, u'x'));
    longCell.SetCell(2, 1, Text(kMaxXlsxCellLength, u'x'));  // the most a cell holds
    const struct {
        const TallyTable& Table;
        std::string Reason;
    } cases[] = {
        {tooManyRows, "1,048,577 行 × 1 列"},
        {tooManyCols, "1 行 × 16,385 列"},
        {longCell, "セル C2 の文字数 32,768"},
    };
    for (const auto& c : cases) {
        try {
            SaveXlsxFile(c.Table, TableSheet::Members, file, Language::Japanese);
            ADD_FAILURE() << c.Reason << ": saved";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(test::ReadFileBytes(file), "old");
    }
    longCell.SetCell(1, 2, u"");
    SaveXlsxFile(longCell, TableSheet::Members, file, Language::Japanese);
    EXPECT_EQ(Names(), std::vector<std::string>{"out.xlsx"});
}

// A workbook is whole only at its end: a FIFO (which nobody reads here, so
// an open would wait for ever) or a device gets nothing, nor does a folder.
TEST_F(XlsxFile, StreamsAndFoldersAreRefusedWithThePath) {
    const fs::path fifo = Dir() / "pipe.xlsx";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = Dir() / "folder.xlsx";
    fs::create_directory(folder);
    for (const fs::path& target : {fifo, fs::path("/dev/null"), folder}) {
        try {
            SaveXlsxFile(TrickyTable(), TableSheet::Members, target, Language::Japanese);
            ADD_FAILURE() << target << ": saved";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder.xlsx", "pipe.xlsx"}));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(XlsxColumnWidths, FollowTheWidestLineWithinBounds) {
    TallyTable table;
    table.SetColCount(7);
    table.SetRowCount(3);
    table.Assign(0, TextList{u"回答", u"id", u"", u"", u"", u"", u""});
    table.Assign(1, TextList{u"1", u"S0123456", u"出席番号", u"short\nmuch longer line", u"\U00020BB7田",
                             Text(500, u'x'), u""});
    table.Assign(2, TextList{u"12", u"", u"ｱｲｳ", u"", u"", u"", u""});
    table.SetCell(1, 7, Text(100, u'x'));  // hidden: right of the last column
    const std::vector<double> expected = {
        4 + 2 + 1,  // the heading's 回答 with the filter button
        8 + 1,      //
        8 + 1,      // full-width characters count two, half-width katakana one
        16 + 1,     // the longest line
        kMinXlsxColumnWidth + 1,
        kMaxXlsxColumnWidth,
        kMinXlsxColumnWidth,
    };
    EXPECT_EQ(XlsxColumnWidths(table), expected);
}

}  // namespace
}  // namespace quillmere
