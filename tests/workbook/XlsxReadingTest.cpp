// The whole path: an .xlsx file written by libxlsxwriter, read through
// CPfExcel with the file-format reader behind it.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/FixturePath.h"
#include "fixtures/ReaderWorkbook.h"
#include "workbook/CPfExcel.h"

namespace quillmere::workbook {
namespace {

using Texts = std::vector<std::u16string>;

// GoogleTest makes a new fixture object for each test, so the reader starts fresh, while the paths
// are static because the files are written once for the suite.
class XlsxReading : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        path_ = test::FixturePath("reader_values.xlsx");
        chartPath_ = test::FixturePath("reader_chart_active.xlsx");
        ASSERT_TRUE(test::WriteReaderFixture(path_));
        ASSERT_TRUE(test::WriteReaderFixture(chartPath_, true));
    }
    static std::string path_, chartPath_;
    CPfExcel reader_;
};
std::string XlsxReading::path_, XlsxReading::chartPath_;

TEST_F(XlsxReading, RowsOfTheActiveSheetAsValue2) {
    ASSERT_TRUE(reader_.Open(path_)) << reader_.ErrorMessage;
    EXPECT_EQ(reader_.GetColCount(), 4);
    // C3:F9 spans rows 3 to 9, so 7 rows, and columns C to F, so 4.
    EXPECT_EQ(reader_.GetRowCount(), 7);
    // Index counts from the top of the used range: index 0 is sheet row 3. Dates come as serial
    // numbers here, 43931 for 2020-04-10 and .5 for noon, and long numbers are rounded to 15
    // digits. An error cell ends the row with false but keeps the texts before it, while the empty
    // sheet row 7 succeeds with four empty texts.
    const struct {
        int Index;
        bool Ok;
        Texts Expected;
    } rows[] = {
        {0, true, {u"ID", u"名前", u"日付", u"金額"}},
        {1, true, {u"20210001", u"𠮷野家 😀", u"43931", u"1234.5"}},
        {2, false, {u"True", u"False"}},  // E5 is #N/A
        {3, true, {u"1.23456789012346E15", u"43931.5", u"0.5", u"2.5"}},
        {4, true, {u"", u"", u"", u""}},
        {6, true, {u"", u"", u"", u"end"}},
    };
    for (const auto& row : rows) {
        Texts list;
        EXPECT_EQ(reader_.ReadRow(row.Index, list), row.Ok) << row.Index;
        EXPECT_EQ(list, row.Expected) << row.Index;
    }
    // Read after the loop, so the message of index 2 must outlast the successful reads that follow
    // it.
    EXPECT_NE(reader_.ErrorMessage.find("#N/A"), std::string::npos) << reader_.ErrorMessage;
}

TEST_F(XlsxReading, CellsAsValue) {
    ASSERT_TRUE(reader_.Open(path_)) << reader_.ErrorMessage;
    // Unlike ReadRow, ReadCell takes sheet positions counted from 1, so C3 is 3,3, and gives dates
    // as text. A value below 1, such as 0.5, shows the time alone.
    const struct {
        int Row, Col;
        const char16_t* Expected;
    } cells[] = {
        {1, 1, u""},
        {3, 3, u"ID"},
        {4, 3, u"20210001"},
        {4, 4, u"𠮷野家 😀"},
        {4, 5, u"2020/04/10"},
        {4, 6, u"1234.5"},
        {5, 3, u"True"},
        {5, 4, u"False"},
        {5, 5, u""},  // #N/A
        {5, 6, u"1E-5"},
        {6, 3, u"1.23456789012346E15"},
        {6, 4, u"2020/04/10 12:00:00"},
        {6, 5, u"12:00:00"},
        {9, 6, u"end"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(reader_.ReadCell(c.Row, c.Col), c.Expected) << c.Row << "," << c.Col;
}

TEST_F(XlsxReading, SelectSheet) {
    ASSERT_TRUE(reader_.Open(path_)) << reader_.ErrorMessage;
    EXPECT_FALSE(reader_.SelectSheet(u"Form1"));
    // The name matches Chart1 without regard to case, but a chart sheet cannot be selected. Both
    // refusals leave Data selected, as the next two checks show.
    EXPECT_FALSE(reader_.SelectSheet(u"chart1"));
    EXPECT_EQ(reader_.GetColCount(), 4);
    EXPECT_EQ(reader_.ReadCell(3, 3), u"ID");
    ASSERT_TRUE(reader_.SelectSheet(u"ROSTER"));
    EXPECT_EQ(reader_.GetColCount(), 1);
    EXPECT_EQ(reader_.GetRowCount(), 1);
    EXPECT_EQ(reader_.ReadCell(1, 1), u"x");
}

TEST_F(XlsxReading, ActiveChartSheetDoesNotOpen) {
    EXPECT_FALSE(reader_.Open(chartPath_));
    // With no workbook open both counts are -1, which cannot be mistaken for an empty sheet.
    EXPECT_EQ(reader_.GetColCount(), -1);
    EXPECT_EQ(reader_.GetRowCount(), -1);
    EXPECT_NE(reader_.ErrorMessage, "");
}

TEST_F(XlsxReading, MissingFile) {
    EXPECT_FALSE(reader_.Open(test::FixturePath("no-such-file.xlsx")));
    EXPECT_NE(reader_.ErrorMessage, "");
}

}  // namespace
}  // namespace quillmere::workbook
