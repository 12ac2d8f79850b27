// CPfExcel over .xls files: the same answers as for .xlsx, end to end.
#include <gtest/gtest.h>

#include <filesystem>

#include "workbook/CPfExcel.h"

namespace quillmere::workbook {
namespace {

const std::string kFixtures = QUILLMERE_XLS_FIXTURES;
const std::string kCorpus = std::string(QUILLMERE_CORPUS_DIR) + "/xls";
using Texts = std::vector<std::u16string>;

TEST(XlsReader, RowsCellsAndSheetsOfAnXlsWorkbook) {
    CPfExcel reader;
    ASSERT_TRUE(reader.Open(kFixtures + "/value_kinds.xls")) << reader.ErrorMessage;
    // The active sheet is the fourth, "Form1".
    EXPECT_EQ(reader.GetColCount(), 2);
    EXPECT_EQ(reader.GetRowCount(), 2);
    EXPECT_EQ(reader.ReadCell(1, 1), u"ID");

    EXPECT_FALSE(reader.SelectSheet(u"Nowhere"));
    EXPECT_EQ(reader.GetRowCount(), 2);
    ASSERT_TRUE(reader.SelectSheet(u"VALUES"));
    EXPECT_EQ(reader.GetColCount(), 4);  // C3:F9
    EXPECT_EQ(reader.GetRowCount(), 7);
    const struct {
        int Index;
        bool Ok;
        Texts Row;
    } rows[] = {
        {0, true, {u"id", u"名前", u"count", u"flag"}},
        {1, true, {u"20210001", u"山田太郎", u"2.5", u"True"}},
        {2, false, {u"-2.5", u"\U00020BB7野家 \U0001F600"}},  // #DIV/0! in the third cell
        {3, true, {u"43931", u"43931.5", u"1234.5", u"1500"}},
        {5, true, {u"", u"0.5", u"1E-5", u"1.23456789012346E17"}},
        {6, true, {u"", u"", u"", u""}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Index);
        Texts list;
        EXPECT_EQ(reader.ReadRow(r.Index, list), r.Ok);
        EXPECT_EQ(list, r.Row);
    }
    // Cells read as "Value": dates and currency by their formats.
    EXPECT_EQ(reader.ReadCell(6, 3), u"2020/04/10");
    EXPECT_EQ(reader.ReadCell(6, 4), u"2020/04/10 12:00:00");
    EXPECT_EQ(reader.ReadCell(8, 4), u"12:00:00");
    EXPECT_EQ(reader.ReadCell(6, 5), u"1234.5");
    EXPECT_EQ(reader.ReadCell(7, 6), u"");  // #N/A
    EXPECT_EQ(reader.ReadCell(1, 1), u"");  // outside the used range, on the sheet

    ASSERT_TRUE(reader.SelectSheet(u"OneColumn"));
    Texts list;
    EXPECT_FALSE(reader.ReadRow(0, list));
    EXPECT_TRUE(list.empty());
    ASSERT_TRUE(reader.SelectSheet(u"Empty"));
    EXPECT_EQ(reader.GetColCount(), 1);
    EXPECT_EQ(reader.GetRowCount(), 1);
}

TEST(XlsReader, OpenAnswersFalseWithAMessage) {
    if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
    const struct {
        const char* File;
        const char* Message;
    } cases[] = {
        {"poi__44010-TwoCharts.xls", "not a worksheet"},  // the active sheet is a chart sheet
        {"poi__password.xls", "encrypted"},
        {"poi__testEXCEL_95.xls", "BIFF5"},
        {"xlrd__corrupted_error.xls", nullptr},  // damaged, yet readable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        CPfExcel reader;
        const bool open = reader.Open(kCorpus + "/" + c.File);
        if (!c.Message) {
            EXPECT_TRUE(open) << reader.ErrorMessage;
            continue;
        }
        EXPECT_FALSE(open);
        EXPECT_NE(reader.ErrorMessage.find(c.Message), std::string::npos) << reader.ErrorMessage;
    }
}

}  // namespace
}  // namespace quillmere::workbook
