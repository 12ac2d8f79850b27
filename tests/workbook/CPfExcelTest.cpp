/*
 * Checks the Excel reader against an in-memory workbook, and its failure kinds against real files
 * written for the test. Most tests follow one path: Open loads the active sheet, SelectSheet may
 * change it, then rows are read by ReadRow and cells by ReadCell. The two address cells
 * differently: ReadRow counts from 0 at the top of the used range, ReadCell from 1 at the sheet's
 * corner. The visiting commands are held to the answers of these two. Failures show in the return
 * value or an empty text, with the reason usually in ErrorMessage, which successful reads do not
 * clear.
 */
#include <gtest/gtest.h>

#include "fixtures/BadInputFiles.h"
#include "fixtures/FakeWorkbookSource.h"
#include "fixtures/FileBytes.h"
#include "fixtures/SourceChecks.h"
#include "fixtures/TextWorkbook.h"
#include "workbook/CPfExcel.h"

namespace quillmere::workbook {
namespace {

using namespace test;
using Texts = std::vector<std::u16string>;

// A workbook of four sheets: "Data" (used range C3:F9, active), an empty
// sheet, a one-column sheet, a chart sheet, and "Ｆｏｒｍ１" in full-width
// letters.
std::shared_ptr<FakeWorkbook> SampleBook() {
    auto book = std::make_shared<FakeWorkbook>();
    // Shared cells refer to these by position: SharedCell(4, 1) in row 3 puts 名前 in D3. The last
    // character of the name at index 2 lies outside the basic plane, so it takes two UTF-16 units.
    book->SharedStrings = {u"ID", u"名前", u"山田 𠮷", u"Form"};

    // The cell helpers take the column first and Add supplies the row, the reverse of
    // ReadCell(row, col). The expected texts and counts in the tests below depend on these cells,
    // so a change here has to be followed there.
    SheetBuilder data;
    data.Add(3, SharedCell(3, 0));  // C3 "ID"
    data.Add(3, SharedCell(4, 1));
    data.Add(3, SharedCell(5, 3));
    data.Add(3, SharedCell(6, 3));
    data.Add(4, NumberCell(3, 20210001));
    data.Add(4, SharedCell(4, 2));
    // The same day twice, the second at noon (.5). ReadRow must give the bare number, ReadCell the
    // formatted date.
    data.Add(4, NumberCell(5, 43931, FormatKind::Date));
    data.Add(4, NumberCell(6, 43931.5, FormatKind::Date));
    data.Add(5, BooleanCell(3, true));
    data.Add(5, BooleanCell(4, false));
    data.Add(5, ErrorCell(5, 0x2A));  // E5 #N/A
    data.Add(5, NumberCell(6, 1));
    // rows 6 to 8 hold nothing
    data.Add(9, NumberCell(3, 0.00001));
    // Sixteen digits, one more than the texts keep: it reads back rounded to 15, as
    // 1.23456789012346E15.
    data.Add(9, NumberCell(4, 1234567890123456));
    data.Add(9, NumberCell(5, 2.5, FormatKind::Currency));
    // Held by the sheet itself and not by the shared strings, so VisitRowTexts must report it as
    // not shared.
    data.AddLocalString(9, BlankCell(6), u"end");
    book->AddWorksheet(u"Data", &data);

    book->AddWorksheet(u"Empty");

    // Fills B2:B3, so the used range is one column wide and starts away from A1.
    SheetBuilder column;
    column.Add(2, NumberCell(2, 1));
    column.Add(3, NumberCell(2, 2));
    book->AddWorksheet(u"Column", &column);

    // Sits at index 3 of the sheets. It can be named or be active like the others, but holds no
    // cells to read.
    book->AddChartSheet(u"Chart1");

    SheetBuilder form;
    form.Add(1, SharedCell(1, 0));
    form.Add(1, NumberCell(2, 7));
    book->AddWorksheet(u"Ｆｏｒｍ１", &form);
    return book;
}

// Google Test builds a new fixture for each test, and with it a new workbook, so a test may alter
// opener_.Book without affecting the next.
class CPfExcelTest : public ::testing::Test {
protected:
    // Must stay declared before reader_: members are initialised in order of declaration, and
    // reader_ is built from what opener_() returns.
    FakeOpener opener_{SampleBook()};
    CPfExcel reader_{TextLocale{}, opener_()};
};

// Before Open the counts are -1, which tells "nothing read" from an empty sheet, whose counts are
// 1. A failed ReadRow leaves the caller's list alone, and no call here may reach the opener.
TEST_F(CPfExcelTest, FreshReaderHoldsNothing) {
    EXPECT_FALSE(reader_.IsOpen);
    EXPECT_EQ(reader_.GetColCount(), -1);
    EXPECT_EQ(reader_.GetRowCount(), -1);
    Texts list{u"kept"};
    EXPECT_FALSE(reader_.ReadRow(0, list));
    EXPECT_EQ(list, Texts{u"kept"});
    EXPECT_EQ(reader_.ErrorMessage, "");  // ReadRow when not open leaves no message
    EXPECT_EQ(reader_.ReadCell(1, 1), u"");
    EXPECT_FALSE(reader_.SelectSheet(u"Data"));
    EXPECT_NE(reader_.ErrorMessage, "");
    reader_.Close();
    EXPECT_EQ(*opener_.Calls, 0);
}

TEST_F(CPfExcelTest, DestroyingAReaderThatNeverOpenedReadsNothing) {
    { CPfExcel other{TextLocale{}, opener_()}; }
    EXPECT_EQ(*opener_.Calls, 0);
}

TEST_F(CPfExcelTest, EmptyFileNameReadsNothing) {
    // A message from before shows that an empty name is turned away without touching any field,
    // not even to clear ErrorMessage.
    reader_.ErrorMessage = "earlier";
    EXPECT_FALSE(reader_.Open(""));
    EXPECT_EQ(*opener_.Calls, 0);
    EXPECT_EQ(reader_.ErrorMessage, "earlier");
    EXPECT_EQ(reader_.GetColCount(), -1);
    EXPECT_EQ(reader_.GetRowCount(), -1);
    EXPECT_FALSE(reader_.IsOpen);
}

TEST_F(CPfExcelTest, OpenReadsTheActiveSheet) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    EXPECT_TRUE(reader_.IsOpen);
    EXPECT_EQ(reader_.FileName, "book.xlsx");
    // C to F makes 4 columns, and rows 3 to 9 make 7.
    EXPECT_EQ(reader_.GetColCount(), 4);
    EXPECT_EQ(reader_.GetRowCount(), 7);
    EXPECT_EQ(reader_.ErrorMessage, "");
}

TEST_F(CPfExcelTest, RowsCountFromTheUsedRangeAndReadAsValue2) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    Texts list;
    EXPECT_TRUE(reader_.ReadRow(0, list));
    EXPECT_EQ(list, (Texts{u"ID", u"名前", u"Form", u"Form"}));

    list.clear();
    // Index 1 is sheet row 4, since the used range starts at row 3. In the same way, index 6 below
    // is row 9.
    EXPECT_TRUE(reader_.ReadRow(1, list));
    EXPECT_EQ(list, (Texts{u"20210001", u"山田 𠮷", u"43931", u"43931.5"}));

    list = {u"before"};  // rows are appended
    EXPECT_TRUE(reader_.ReadRow(6, list));
    EXPECT_EQ(list, (Texts{u"before", u"1E-5", u"1.23456789012346E15", u"2.5", u"end"}));

    list.clear();
    EXPECT_TRUE(reader_.ReadRow(4, list));  // an empty row inside the range
    EXPECT_EQ(list, (Texts{u"", u"", u"", u""}));
}

TEST_F(CPfExcelTest, RowWithAnErrorKeepsTheTextsBeforeIt) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    Texts list;
    // Index 2 is sheet row 5. C5 and D5 are appended before the error in E5 ends the row, so F5 is
    // never reached and a caller that gets false may still hold part of a row.
    EXPECT_FALSE(reader_.ReadRow(2, list));
    EXPECT_EQ(list, (Texts{u"True", u"False"}));
    EXPECT_NE(reader_.ErrorMessage.find("E5"), std::string::npos) << reader_.ErrorMessage;
    EXPECT_NE(reader_.ErrorMessage.find("#N/A"), std::string::npos) << reader_.ErrorMessage;
}

TEST_F(CPfExcelTest, RowIndexOutsideTheUsedRange) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    // One before the first row, one past the last (valid indexes are 0 to 6), and one far outside.
    // Unlike a read from a closed reader, each of these leaves a message.
    for (int index : {-1, 7, 1 << 30}) {
        reader_.ErrorMessage.clear();
        Texts list;
        EXPECT_FALSE(reader_.ReadRow(index, list));
        EXPECT_TRUE(list.empty());
        EXPECT_NE(reader_.ErrorMessage, "") << index;
    }
}

TEST_F(CPfExcelTest, CellsCountFromTheSheetAndReadAsValue) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    EXPECT_EQ(reader_.ReadCell(1, 1), u"");  // outside the used range, still a cell
    EXPECT_EQ(reader_.ReadCell(3, 3), u"ID");
    EXPECT_EQ(reader_.ReadCell(4, 3), u"20210001");
    EXPECT_EQ(reader_.ReadCell(4, 4), u"山田 𠮷");
    // Day 43931 becomes 2020/04/10; the half day in F4 adds the time 12:00:00.
    EXPECT_EQ(reader_.ReadCell(4, 5), u"2020/04/10");
    EXPECT_EQ(reader_.ReadCell(4, 6), u"2020/04/10 12:00:00");
    EXPECT_EQ(reader_.ReadCell(5, 3), u"True");
    EXPECT_EQ(reader_.ReadCell(9, 5), u"2.5");
    // The last cell an xlsx sheet can have. It lies outside the used range but within the sheet,
    // so it reads empty without a message.
    EXPECT_EQ(reader_.ReadCell(1048576, 16384), u"");
    EXPECT_EQ(reader_.ErrorMessage, "");
}

TEST_F(CPfExcelTest, FailedCellsReadEmptyAndTheMessageStays) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    // An empty text alone does not tell a failed cell from a blank one; only the message does. As
    // it outlives later successes, a caller who wants to know about one call must clear it first.
    EXPECT_EQ(reader_.ReadCell(5, 5), u"");  // #N/A
    const std::string message = reader_.ErrorMessage;
    EXPECT_NE(message.find("#N/A"), std::string::npos) << message;
    // Successful calls leave it.
    EXPECT_EQ(reader_.ReadCell(3, 3), u"ID");
    Texts list;
    EXPECT_TRUE(reader_.ReadRow(0, list));
    EXPECT_TRUE(reader_.SelectSheet(u"Data"));
    EXPECT_EQ(reader_.ErrorMessage, message);

    // Zero and negative positions, then one past the last row and one past the last column of a
    // sheet.
    for (auto [row, col] : {std::pair{0, 1}, {1, 0}, {-1, -1}, {1048577, 1}, {1, 16385}}) {
        reader_.ErrorMessage.clear();
        EXPECT_EQ(reader_.ReadCell(row, col), u"");
        EXPECT_NE(reader_.ErrorMessage, "") << row << "," << col;
    }
}

TEST_F(CPfExcelTest, EmptySheetIsA1Alone) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    // The name differs in case from the sheet's "Empty". A sheet without cells still counts as one
    // column and one row, yet ReadRow gives no row for it.
    ASSERT_TRUE(reader_.SelectSheet(u"empty"));
    EXPECT_EQ(reader_.GetColCount(), 1);
    EXPECT_EQ(reader_.GetRowCount(), 1);
    Texts list;
    EXPECT_FALSE(reader_.ReadRow(0, list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(reader_.ReadCell(1, 1), u"");
}

TEST_F(CPfExcelTest, OneColumnRangeHasNoRows) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    ASSERT_TRUE(reader_.SelectSheet(u"COLUMN"));
    EXPECT_EQ(reader_.GetColCount(), 1);
    EXPECT_EQ(reader_.GetRowCount(), 2);
    // ReadRow answers false for both rows although the range has two, and leaves no message, so
    // false does not always mean an error. The values can still be had through ReadCell.
    for (int i : {0, 1}) {
        Texts list;
        EXPECT_FALSE(reader_.ReadRow(i, list));
        EXPECT_TRUE(list.empty());
    }
    EXPECT_EQ(reader_.ErrorMessage, "");  // a single value is no failure
    EXPECT_EQ(reader_.ReadCell(3, 2), u"2");
}

// The commands that visit only the cells a row holds answer what ReadRow and
// ReadCell answer, without the empty texts: on every sheet (a row with an
// error value, empty rows, a one-column range, an empty sheet), for every
// row index from before the used range to beyond it.
TEST_F(CPfExcelTest, VisitingHeldCellsReadsWhatRowsAndCellsRead) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    for (const char16_t* sheet : {u"Data", u"Empty", u"Column", u"Ｆｏｒｍ１"}) {
        ASSERT_TRUE(reader_.SelectSheet(sheet));
        const std::string name = test::Utf8(sheet);
        // Runs from one row before the used range to one row past it, so that refused rows are
        // compared as well.
        for (int i = -1; i <= reader_.GetRowCount(); ++i) {
            Texts expected;
            const bool read = reader_.ReadRow(i, expected);
            // Sized like ReadRow's answer and filled with empty texts, so a cell the visitor skips
            // compares equal to an empty one. For the row with the error value the size is 2, and
            // a visit beyond D5 fails the bounds check.
            Texts visited(expected.size());
            int last = -1;
            const bool visitedRead = reader_.ReadRowCells(i, [&](int k, std::u16string_view text) {
                // Cells must come in strictly rising order, each at most once; k counts from 0 at
                // the first used column.
                EXPECT_GT(k, last) << name << " row " << i;
                last = k;
                // ASSERT leaves only this lambda, not the test, but that is enough to guard the
                // write that follows.
                ASSERT_LT(static_cast<std::size_t>(k), visited.size()) << name << " row " << i;
                visited[k] = text;
            });
            EXPECT_EQ(visitedRead, read) << name << " row " << i;
            EXPECT_EQ(visited, expected) << name << " row " << i;
        }
        // ReadCell over whole sheet rows, and over a part of one.
        const int firstCol = reader_.GetFirstCol();
        const int lastCol = firstCol + reader_.GetColCount() - 1;
        for (int row = reader_.GetFirstRow() - 1; row <= reader_.GetFirstRow() + reader_.GetRowCount();
             ++row) {
            // For Data, whose columns are 3 to 6, the spans are 1 to 7 and 4 to 5. For Column,
            // with column 2 alone, the second is 3 to 1: an end before the start must visit
            // nothing.
            for (const auto [first, end] : {std::pair{1, lastCol + 1}, {firstCol + 1, lastCol - 1}}) {
                std::vector<std::pair<int, std::u16string>> expected, visited;
                for (int col = first; col <= end; ++col)
                    if (std::u16string text = reader_.ReadCell(row, col); !text.empty())
                        expected.emplace_back(col, text);
                reader_.ReadCellsOfRow(row, first, end, [&](int col, std::u16string_view text) {
                    visited.emplace_back(col, std::u16string(text));
                });
                EXPECT_EQ(visited, expected) << name << " row " << row << " columns " << first << ".." << end;
            }
        }
    }
    // The error value's message is left as ReadCell leaves it.
    reader_.ErrorMessage.clear();
    ASSERT_TRUE(reader_.SelectSheet(u"Data"));
    // The visitor ignores the texts, as only the message matters; columns 1 to 10 take in E5.
    reader_.ReadCellsOfRow(5, 1, 10, [](int, std::u16string_view) {});
    EXPECT_NE(reader_.ErrorMessage.find("#N/A"), std::string::npos) << reader_.ErrorMessage;
}

// VisitRowTexts visits what VisitRow visits, in both modes, on every sheet;
// a text of the shared strings comes with its index there, which holds
// that very text (also asked for by index), and any other text (a number's,
// a date's, a string of the sheet's own) as not shared.
TEST_F(CPfExcelTest, VisitedTextsNameTheirSharedString) {
    EXPECT_EQ(reader_.SharedTextCount(), 0u);  // nothing open
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    const StringTable& shared = opener_.Book->SharedStrings;
    EXPECT_EQ(reader_.SharedTextCount(), shared.size());
    using Visited = std::vector<std::pair<int, std::u16string>>;
    // Counted so that the test cannot pass without having visited anything. Data has five shared
    // cells, four in row 3 and one in row 4, and Ｆｏｒｍ１ has one: six in each mode, twelve in both.
    int sharedSeen = 0, ownSeen = 0;
    for (const char16_t* sheet : {u"Data", u"Empty", u"Column", u"Ｆｏｒｍ１"}) {
        ASSERT_TRUE(reader_.SelectSheet(sheet));
        for (const CellTextMode mode : {CellTextMode::Plain, CellTextMode::Formatted}) {
            for (int row = 0; row <= 10; ++row) {
                Visited expected, visited;
                reader_.VisitRow(row, 1, 10, mode, [&](int col, std::u16string_view text) {
                    expected.emplace_back(col, std::u16string(text));
                });
                reader_.VisitRowTexts(row, 1, 10, mode, [&](int col, const CellText& text) {
                    visited.emplace_back(col, std::u16string(text.Text));
                    // Must be tested before Shared is used, since kNotShared is a marker and not
                    // an index.
                    if (text.Shared == CellText::kNotShared) {
                        ++ownSeen;
                        return;
                    }
                    ++sharedSeen;
                    ASSERT_LT(text.Shared, shared.size());
                    EXPECT_EQ(shared[text.Shared], text.Text);
                    EXPECT_EQ(reader_.SharedText(text.Shared), text.Text);
                });
                EXPECT_EQ(visited, expected) << test::Utf8(sheet) << " row " << row;
            }
        }
    }
    // Data's and Ｆｏｒｍ１'s shared cells, and every other text, in both modes.
    EXPECT_EQ(sharedSeen, 2 * 6);
    EXPECT_GT(ownSeen, 2 * 8);
    EXPECT_EQ(reader_.SharedText(shared.size()), u"");  // past the last one
}

TEST_F(CPfExcelTest, SelectSheetComparesNamesWithoutCase) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    // Case is folded for full-width letters too, but width is not: the next test shows that a
    // half-width "Form1" does not find this sheet.
    ASSERT_TRUE(reader_.SelectSheet(u"ｆｏｒｍ１"));
    EXPECT_EQ(reader_.GetColCount(), 2);
    EXPECT_EQ(reader_.GetRowCount(), 1);
    EXPECT_EQ(reader_.ReadCell(1, 1), u"ID");
    ASSERT_TRUE(reader_.SelectSheet(u"DATA"));
    EXPECT_EQ(reader_.ReadCell(3, 3), u"ID");
}

TEST_F(CPfExcelTest, FailedSelectKeepsThePreviousSheet) {
    // Open still succeeds with this sheet damaged; the fault shows only when the sheet is
    // selected.
    opener_.Book->Sheets[2].FailsToLoad = true;  // "Column"
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    // A name of other width, a chart sheet, an empty name and a sheet that fails to load. "Column"
    // has to stay last, because the check after the loop looks for its sheet3.xml in the message
    // left by the final round.
    for (const char16_t* name : {u"Form1", u"Chart1", u"", u"Column"}) {
        reader_.ErrorMessage.clear();
        EXPECT_FALSE(reader_.SelectSheet(name));
        EXPECT_NE(reader_.ErrorMessage, "");
        EXPECT_EQ(reader_.GetColCount(), 4);
        EXPECT_EQ(reader_.GetRowCount(), 7);
        EXPECT_EQ(reader_.ReadCell(4, 3), u"20210001");
        Texts list;
        EXPECT_TRUE(reader_.ReadRow(0, list));
        EXPECT_EQ(list.front(), u"ID");
    }
    EXPECT_NE(reader_.ErrorMessage.find("sheet3.xml"), std::string::npos) << reader_.ErrorMessage;
}

TEST_F(CPfExcelTest, NonFirstActiveSheet) {
    // Sheets are indexed from 0, so this is Ｆｏｒｍ１, with 7 in B1.
    opener_.Book->Active = 4;
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    EXPECT_EQ(reader_.GetColCount(), 2);
    EXPECT_EQ(reader_.ReadCell(1, 2), u"7");
}

TEST_F(CPfExcelTest, OpenFailures) {
    struct Setup {
        const char* What;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each
        // works on the opener it is given.
        void (*Change)(FakeOpener&);
        const char* InMessage;
        OpenFailure Failure = OpenFailure::Unreadable;
    };
    // Index 3 is the chart sheet, and 17 lies beyond the five sheets. The last two cases make
    // RowStart disagree with the cells: its final entry one too high, then one entry missing.
    const Setup setups[] = {
        {"missing file", [](FakeOpener& o) { o.Book.reset(); }, "No such file", OpenFailure::Missing},
        {"chart sheet active", [](FakeOpener& o) { o.Book->Active = 3; }, "not a worksheet"},
        {"no active sheet", [](FakeOpener& o) { o.Book->Active = 17; }, "active sheet"},
        {"damaged sheet", [](FakeOpener& o) { o.Book->Sheets[0].FailsToLoad = true; }, "sheet1.xml"},
        {"memory runs out", [](FakeOpener& o) { o.Book->Sheets[0].ThrowsOnLoad = true; }, "book.xlsx"},
        {"row index beyond the cells", [](FakeOpener& o) { o.Book->Sheets[0].Data.RowStart.back() += 1; },
         "inconsistently"},
        {"row index too short", [](FakeOpener& o) { o.Book->Sheets[0].Data.RowStart.pop_back(); },
         "inconsistently"},
    };
    for (const Setup& s : setups) {
        // A new workbook for each case, so the damage does not add up.
        FakeOpener opener{std::make_shared<FakeWorkbook>(*SampleBook())};
        s.Change(opener);
        // Made after the change, because the first case drops Book itself instead of altering the
        // workbook behind it.
        CPfExcel reader{TextLocale{}, opener()};
        EXPECT_FALSE(reader.Open("book.xlsx")) << s.What;
        EXPECT_FALSE(reader.IsOpen);
        EXPECT_EQ(reader.GetColCount(), -1) << s.What;
        EXPECT_EQ(reader.GetRowCount(), -1) << s.What;
        EXPECT_NE(reader.ErrorMessage.find(s.InMessage), std::string::npos)
            << s.What << ": " << reader.ErrorMessage;
        EXPECT_EQ(reader.Failure, s.Failure) << s.What;
        // From here on, a reader whose Open failed must behave like one never opened. Closing it
        // twice does no harm, and the opener was called just once.
        Texts list{u"kept"};
        EXPECT_FALSE(reader.ReadRow(0, list));
        EXPECT_EQ(list, Texts{u"kept"});
        EXPECT_EQ(reader.ReadCell(1, 1), u"");
        EXPECT_FALSE(reader.SelectSheet(u"Data")) << s.What;
        reader.Close();
        reader.Close();
        EXPECT_EQ(*opener.Calls, 1);
    }
}

// Every kind of bad input file is reported as its kind, beside the precise
// message; the detail is the message without the file name. A later Open
// that succeeds reports no failure.
TEST(CPfExcelOpenFailure, KindOfEveryBadInput) {
    FreshFolder folder("quillmere-open-failure-");
    for (const BadInputFile& bad : WriteBadInputFiles(folder.Path())) {
        // Built without an opener, so this reader goes to the files on disk.
        CPfExcel reader;
        EXPECT_FALSE(reader.Open(bad.Path)) << bad.Name;
        EXPECT_EQ(reader.Failure, bad.Failure) << bad.Name << ": " << reader.ErrorMessage;
        EXPECT_NE(reader.ErrorMessage.find(bad.Path.string()), std::string::npos) << reader.ErrorMessage;
        const std::string detail = reader.ErrorDetail();
        EXPECT_FALSE(detail.empty()) << bad.Name;
        // The detail is checked for the path only when the message begins with it; other messages
        // need only give some detail.
        if (reader.ErrorMessage.starts_with(bad.Path.string()))
            EXPECT_EQ(detail.find(bad.Path.string()), std::string::npos) << detail;
    }
    const std::string good = WriteXlsx("open-failure-good.xlsx", {{"Sheet1", {{"id"}, {"S1"}}}});
    CPfExcel reader;
    // Fails first on purpose: only then does None after the good file prove that Open resets
    // Failure.
    EXPECT_FALSE(reader.Open(folder.Path() / "missing.xlsx"));
    EXPECT_TRUE(reader.Open(good));
    EXPECT_EQ(reader.Failure, OpenFailure::None);
}

TEST_F(CPfExcelTest, CloseLetsGoAndKeepsTheFields) {
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    // Reads the error in E5 just to leave a message for Close to keep.
    reader_.ReadCell(5, 5);
    const std::string message = reader_.ErrorMessage;
    reader_.Close();
    reader_.Close();
    EXPECT_FALSE(reader_.IsOpen);
    EXPECT_EQ(reader_.FileName, "book.xlsx");
    EXPECT_EQ(reader_.ErrorMessage, message);
    // The counts stay at the closed sheet's size and do not return to -1, so IsOpen, not the
    // counts, tells whether rows can be read.
    EXPECT_EQ(reader_.GetColCount(), 4);
    EXPECT_EQ(reader_.GetRowCount(), 7);
    Texts list;
    EXPECT_FALSE(reader_.ReadRow(0, list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(reader_.ReadCell(3, 3), u"");
    EXPECT_FALSE(reader_.SelectSheet(u"Data"));
}

TEST_F(CPfExcelTest, Date1904Workbook) {
    opener_.Book->Date1904 = true;
    ASSERT_TRUE(reader_.Open("book.xlsx"));
    // The 1904 date system starts 1462 days later, which moves day 43931 from 2020/04/10 to
    // 2024/04/11. ReadRow gives the stored number, so its text does not change.
    EXPECT_EQ(reader_.ReadCell(4, 5), u"2024/04/11");
    Texts list;
    ASSERT_TRUE(reader_.ReadRow(1, list));
    EXPECT_EQ(list[2], u"43931");
}

TEST_F(CPfExcelTest, TheLocaleShapesTheTexts) {
    TextLocale comma;
    comma.DecimalSeparator = u",";
    comma.ShortDate = u"dd.MM.yyyy";
    // The fixture's reader has the default locale, so this test builds its own over the same
    // workbook. The decimal comma shows in both ReadRow and ReadCell, the date pattern only in
    // ReadCell.
    CPfExcel reader{comma, opener_()};
    ASSERT_TRUE(reader.Open("book.xlsx"));
    Texts list;
    ASSERT_TRUE(reader.ReadRow(1, list));
    EXPECT_EQ(list[3], u"43931,5");
    EXPECT_EQ(reader.ReadCell(4, 5), u"10.04.2020");
    EXPECT_EQ(reader.ReadCell(9, 5), u"2,5");
}

}  // namespace
}  // namespace quillmere::workbook
