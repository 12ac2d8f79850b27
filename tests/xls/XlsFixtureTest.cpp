// Workbooks written by other programs: the fixtures LibreOffice made from
// .xlsx workbooks (fixtures/make-fixtures.sh) and the shared real-world corpus.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "CellExpectations.h"
#include "fixtures/SourceChecks.h"

namespace quillmere::workbook {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Both directories are set by the build. The corpus may be absent, in which case its test is
// skipped.
const std::string kFixtures = QUILLMERE_XLS_FIXTURES;
const std::string kCorpus = std::string(QUILLMERE_CORPUS_DIR) + "/xls";

TEST(XlsFixtures, EveryValueKind) {
    auto source = OpenOrFail(kFixtures + "/value_kinds.xls");
    // The source is dereferenced right after this, so a failed open has to end the test here.
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->Sheets().size(), 4u);
    EXPECT_EQ(source->Sheets()[0].Name, u"Values");
    EXPECT_EQ(source->Sheets()[3].Name, u"Form1");
    // Sheets are counted from 0, so the last of the four, Form1, is the active one.
    EXPECT_EQ(source->ActiveSheet(), 3);
    EXPECT_FALSE(source->Date1904());

    const SheetData values = LoadOrFail(*source, 0);
    // Rows 3 to 9 and columns 3 to 6 make 7 by 4. The blank F9 is the one expected cell in row 9,
    // so the range shows that formatted blanks count towards it.
    ExpectRange(values, {3, 3, 7, 4});  // C3:F9, F9 a formatted blank
    using F = FormatKind;
    // Rows and columns count from 1. A Num without a format expects FormatKind::Other, so the
    // plain numbers also check that they are not taken for dates or amounts. Formula cells are
    // expected to give their results: =E4*2 is 5 because E4, at row 4 and column 5, is 2.5. An
    // empty text, as in row 8, is still a text cell and differs from a blank one.
    const CellCase cells[] = {
        {3, 4, Text{u"名前"}},
        {4, 3, Num{20210001}},
        {4, 4, Text{u"山田太郎"}},
        {4, 5, Num{2.5}},
        {4, 6, Flag{StoredType::Boolean, 1}},
        {5, 3, Num{-2.5}},
        {5, 4, Text{u"\U00020BB7野家 \U0001F600"}},
        {5, 5, Flag{StoredType::Error, 0x07}},  // =1/0
        {5, 6, Flag{StoredType::Boolean, 0}},
        {6, 3, Num{43931, F::Date}},       // yyyy/mm/dd
        {6, 4, Num{43931.5, F::Date}},     // built-in 22
        {6, 5, Num{1234.5, F::Currency}},  // built-in 7
        {6, 6, Num{1500, F::Currency}},    // \¥#,##0
        {7, 3, Num{5}},                    // =E4*2
        {7, 4, Text{u"abcd"}},
        {7, 5, Flag{StoredType::Boolean, 1}},   // =1=1
        {7, 6, Flag{StoredType::Error, 0x2A}},  // =NA()
        {8, 3, Text{u""}},
        {8, 4, Num{0.5, F::Date}},  // 12:00:00
        {8, 5, Num{0.00001}},
        {8, 6, Num{123456789012345678.0}},
        {9, 6, BlankCell{}},
    };
    for (const CellCase& c : cells) ExpectCell(values, c);
    // E9 holds nothing at all, so no cell is stored for it, although it lies inside the used
    // range. Its neighbour F9 is stored because it has a format.
    EXPECT_EQ(values.Find(9, 5), nullptr);

    ExpectRange(LoadOrFail(*source, 1), {1, 1, 1, 1});  // empty: A1 alone
    const SheetData oneColumn = LoadOrFail(*source, 2);
    // B2:B4, so a range that starts at neither the first row nor the first column keeps its own
    // origin.
    ExpectRange(oneColumn, {2, 2, 3, 1});
    ExpectCell(oneColumn, {3, 2, Text{u"two"}});
    const SheetData form = LoadOrFail(*source, 3);
    ExpectRange(form, {1, 1, 2, 2});
    ExpectCell(form, {1, 1, Text{u"ID"}});
}

// The 200 numbered rows give 400 different texts, Latin in column A and kana in column B, and row
// 201 adds two very long ones. Because the number is part of each text, a string table that slips
// by one entry or loses its place at a record boundary shows up in the row where it happens.
TEST(XlsFixtures, LongSharedStringTableOverContinueRecords) {
    auto source = OpenOrFail(kFixtures + "/long_strings.xls");
    ASSERT_NE(source, nullptr);
    const SheetData sheet = LoadOrFail(*source, 0);
    ExpectRange(sheet, {1, 1, 201, 2});
    std::u16string kana;
    for (int k = 0; k < 6; ++k) kana += u"あいうえお";
    for (int row = 0; row < 200; ++row) {
        char digits[8];
        // Four digits with leading zeros, so row 7 gives "0007", which is expected in sheet row 8
        // because cells count from 1. The buffer has room for the digits and the final zero.
        std::snprintf(digits, sizeof digits, "%04d", row);
        const std::u16string number(digits, digits + 4);
        ExpectCell(sheet, {row + 1, 1, Text{u"The quick brown fox jumps over the lazy dog, row " + number}});
        ExpectCell(sheet, {row + 1, 2, Text{kana + number}});
    }
    // Each text is 10000 characters long, while a BIFF8 record holds at most 8224 bytes, so even
    // at one byte a character a text must run on into a CONTINUE record. The second text is half
    // Latin and half kana, 5000 of each, and needs two bytes a character for the kana.
    std::u16string longLatin, longMixed;
    for (int k = 0; k < 1000; ++k) longLatin += u"abcdefghij";
    for (int k = 0; k < 1000; ++k) longMixed += u"abcde";
    for (int k = 0; k < 1000; ++k) longMixed += u"あいうえお";
    ExpectCell(sheet, {201, 1, Text{longLatin}});
    ExpectCell(sheet, {201, 2, Text{longMixed}});
}

// What each corpus file must give: an error holding Fails, or a workbook whose
// every worksheet loads, with the facts and cells listed.
struct CorpusCase {
    // The plain file name without a directory, which must match the name found in the corpus
    // exactly.
    std::string File;
    std::string Fails;  // empty: opens
    // -1 leaves the number of sheets or the active sheet unchecked, as an empty Date1904 or
    // UsedRange does for those. Active counts from 0.
    int Sheets = -1, Active = -1;
    // The 1904 date system starts 1462 days later, and serial numbers are expected as stored:
    // calamine__date_1904.xls gives 42735 where calamine__date.xls gives 44197 for the same day,
    // 1462 apart. A caller therefore needs this flag to turn a number into a date.
    std::optional<bool> Date1904 = {};
    // Indexes from 0 of the sheets that the workbook lists but that must refuse to load. Sheets
    // not named here must load.
    std::vector<int> NotWorksheets = {};
    int Sheet = 0;  // the sheet whose range and cells are checked
    std::optional<Range> UsedRange = {};
    // Rows and columns count from 1 on the sheet itself and not from the corner of the used range.
    std::vector<CellCase> Cells = {};
};

// The table is built on the first call and lives until the program ends, so callers may keep
// pointers into it.
const std::vector<CorpusCase>& CorpusCases() {
    using F = FormatKind;
    using T = StoredType;
    // The values go by position, so the order of the fields in CorpusCase matters. The any_sheets
    // row, for instance, reads: opens, four sheets, the first one active, date system unchecked,
    // sheet 3 no worksheet, then the range and cells of sheet 0. A row with a second text that is
    // not empty expects the open to fail with that text in the message.
    static const std::vector<CorpusCase> cases = {
        {"calamine__OOM_alloc3.xls", "compound file"},
        {"calamine__any_sheets.xls", "", 4, 0, {}, {3}, 0, Range{1, 1, 5, 2}, {{1, 1, Num{1}}}},
        {"calamine__biff5-rich-text-string.xls",
         "",
         1,
         0,
         {},
         {},
         0,
         Range{1, 1, 16, 8},
         {{1, 1, Text{u"ELECTORAL DIVISION OF SOMERSET EAST ; FIELD-CÓRNËTCY No. 5, ZWAGERSHÓÊN."}}}},
        {"calamine__biff5_write.xls", "BIFF5"},
        {"calamine__capitalized_wbook_stream.xls", "", 1, 0},
        {"calamine__date.xls",
         "",
         1,
         0,
         false,
         {},
         0,
         Range{1, 1, 3, 2},
         {{1, 1, Num{44197, F::Date}}, {1, 2, Num{15}}}},
        {"calamine__date_1904.xls", "", 1, 0, true, {}, 0, Range{1, 1, 3, 2}, {{1, 1, Num{42735, F::Date}}}},
        {"calamine__empty-string.xls",
         "",
         1,
         0,
         {},
         {},
         0,
         Range{1, 1, 1, 2},
         {{1, 1, Text{u""}}, {1, 2, Flag{T::Boolean, 0}}}},
        {"calamine__formula-date-format.xls",
         "",
         1,
         0,
         true,
         {},
         0,
         Range{1, 1, 2, 1},
         {{1, 1, Num{41331, F::Date}}}},
        {"calamine__gh548_incorrect_sst_unique_count.xls",
         "",
         7,
         0,
         {},
         {},
         0,
         Range{2, 2, 61, 27},
         {{10, 3, Text{u"11th May 2023"}}}},
        {"calamine__issue_385.xls", "encrypted"},
        {"calamine__issues.xls",
         "",
         5,
         1,
         {},
         {},
         0,
         Range{1, 1, 6, 1},
         {{3, 1, Text{u"ab"}}, {4, 1, Flag{T::Boolean, 0}}, {6, 1, Num{42663, F::Date}}}},
        {"calamine__merged_range.xls", "", 2, 0},
        {"calamine__misc_biff5_parsing.xls", "BIFF5"},
        {"calamine__sst_continue.xls",
         "",
         1,
         0,
         {},
         {},
         0,
         Range{1, 1, 136, 1},
         {{1, 1, Text{u"This is a long string with a serial number at the end 0001"}},
          {136, 1, Text{u"New CONTINUE block"}}}},
        {"calamine__too_small.xls", "not a workbook"},
        {"poi__12561-1.xls", "", 1, 0, {}, {}, 0, Range{3, 1, 64, 13}, {{3, 1, Text{u"作業NO"}}}},
        {"poi__12843-1.xls",
         "",
         40,
         5,
         {},
         {7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39}},
        {"poi__14460.xls", "", 1, 0, {}, {}, 0, Range{2, 2, 21, 10}, {{2, 2, Text{u"Base Spend"}}}},
        {"poi__1900DateWindowing.xls", "", 3, 0, false},
        {"poi__1904DateWindowing.xls",
         "",
         3,
         0,
         true,
         {},
         0,
         Range{1, 1, 1, 2},
         {{1, 1, Num{35064, F::Date}}}},
        {"poi__35897-type4.xls", "encrypted"},
        {"poi__42844.xls", "", 1, 0, {}, {}, 0, Range{12, 11, 6, 14}, {{12, 11, BlankCell{}}}},
        {"poi__44010-TwoCharts.xls", "", 3, 2, {}, {1, 2}},
        {"poi__45290.xls", "", 1, 0},
        {"poi__50779_1.xls",
         "",
         1,
         0,
         {},
         {},
         0,
         Range{1, 1, 81, 1},
         {{81, 1,
           Text{u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわを"
                u"ん0080"}}}},
        {"poi__50833.xls", "encrypted"},
        {"poi__52527.xls",
         "",
         1,
         0,
         {},
         {},
         0,
         Range{2, 2, 71, 29},
         {{2, 11, Text{u"quadratic (Manual Calculated)"}},
          {5, 11, Flag{T::Error, 0x0F}},
          {8, 11, Flag{T::Error, 0x07}}}},
        {"poi__57456.xls", "", 1, 0},
        {"poi__59074.xls", "BIFF5"},
        {"poi__60284.xls", "BIFF5"},
        {"poi__61045_govdocs1_626534.xls", "", 1, 0, {}, {}, 0, Range{4, 1, 33, 15}},
        {"poi__64130.xls", "BIFF5"},
        {"poi__BOOK_in_capitals.xls",
         "",
         1,
         0,
         {},
         {},
         0,
         Range{1, 1, 23, 33},
         {{1, 1, Text{u"301. Exposures by Counterparty and Agreement Detail"}}}},
        {"poi__BooleanFunctionsTestCaseData.xls", "", 2, 1, {}, {}, 1, {}, {{5, 2, Flag{T::Boolean, 1}}}},
        {"poi__DBCSSheetName.xls", "", 3, 1},
        {"poi__IfNaTestCaseData.xls", "", 2, 1},
        {"poi__ar.org.apsme.www_Form%20Inscripcion%20Curso%20NO%20Socios.xls", "", 2, 1},
        {"poi__clusterfuzz-testcase-minimized-POIHSSFFuzzer-6537773940867072.xls", "compound file"},
        {"poi__empty.xls", "", 3, 2, {}, {}, 2, Range{1, 1, 1, 1}},
        {"poi__florida_data.ashx.xls",
         "",
         5,
         1,
         true,
         {},
         1,
         Range{1, 1, 21, 4},
         {{1, 1, Text{u"FL File Legend"}}}},
        {"poi__password.xls", "encrypted"},
        {"poi__rk.xls", "", 3, 0, {}, {}, 0, Range{1, 1, 1, 1}, {{1, 1, Num{1}}}},
        {"poi__testEXCEL_3.xls", "not a workbook"},
        {"poi__testEXCEL_4.xls", "not a workbook"},
        {"poi__testEXCEL_95.xls", "BIFF5"},
        {"poi__xor-encryption-abc.xls", "encrypted"},
        {"xlrd__Formate.xls", "", 4, 0},
        {"xlrd__biff4_no_format_no_window2.xls", "not a workbook"},
        // Its mini stream's chain runs into the Workbook stream's sectors; the
        // Workbook stream itself is whole, so the workbook reads.
        {"xlrd__corrupted_error.xls", "", 9, 8},
        {"xlrd__formula_test_sjmachin.xls",
         "",
         3,
         0,
         {},
         {},
         0,
         Range{1, 1, 8, 2},
         {{2, 2, Text{u"МОСКВА Москва"}},
          {3, 2, Num{1.0 / 7}},
          {4, 2, Text{u"ABCDEF"}},
          {5, 2, Text{u""}},
          {6, 2, Flag{T::Boolean, 1}},
          {7, 2, Flag{T::Error, 0x07}},
          {8, 2, Text{u"МОСКВА Москва"}}}},
        {"xlrd__namesdemo.xls", "", 4, 2, {}, {}, 0, Range{12, 1, 1, 1}, {{12, 1, Num{42}}}},
        {"xlrd__ragged.xls", "", 3, 0, {}, {}, 0, Range{1, 1, 5, 4}, {{1, 3, Text{u"c"}}}},
    };
    return cases;
}

// The table and the directory must agree both ways: a file without an expectation fails, and so
// does an expectation without a file. A new corpus file therefore needs its row in CorpusCases at
// the same time.
TEST(XlsCorpus, EveryFileOpensOrFailsClearly) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
    std::map<std::string, const CorpusCase*> byName;
    for (const CorpusCase& c : CorpusCases()) byName[c.File] = &c;
    std::set<std::string> seen;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto it = byName.find(name);
        // Fatal because the iterator is dereferenced below. The files that the directory lists
        // after this one then go unchecked in that run.
        ASSERT_NE(it, byName.end()) << "a corpus file without an expectation";
        seen.insert(name);
        const CorpusCase& c = *it->second;

        std::string error;
        auto source = OpenWorkbookSource(entry.path().string(), error);
        if (!c.Fails.empty()) {
            EXPECT_EQ(source, nullptr);
            // A part of the message is compared, so "BIFF5" or "encrypted" shows that the file was
            // refused for the right reason and not by some general failure.
            EXPECT_NE(error.find(c.Fails), std::string::npos) << error;
            continue;
        }
        ASSERT_NE(source, nullptr) << error;
        if (c.Sheets >= 0) {
            EXPECT_EQ(static_cast<int>(source->Sheets().size()), c.Sheets);
        }
        if (c.Active >= 0) {
            EXPECT_EQ(source->ActiveSheet(), c.Active);
        }
        if (c.Date1904) {
            EXPECT_EQ(source->Date1904(), *c.Date1904);
        }
        for (int i = 0; i < static_cast<int>(source->Sheets().size()); ++i) {
            const bool worksheet =
                std::find(c.NotWorksheets.begin(), c.NotWorksheets.end(), i) == c.NotWorksheets.end();
            // IsWorksheet and the result of LoadSheet are held to the same list, so a sheet that
            // says it is a worksheet must also load, and another kind must be refused.
            EXPECT_EQ(source->Sheets()[i].IsWorksheet, worksheet) << "sheet " << i;
            // A new SheetData for each sheet, so cells of the one before cannot satisfy the
            // checks.
            SheetData sheet;
            // Sheets without listed cells are loaded too, so a workbook passes only if its other
            // worksheets can be read as well.
            EXPECT_EQ(source->LoadSheet(i, sheet, error), worksheet) << "sheet " << i << ": " << error;
            if (i != c.Sheet) continue;
            if (c.UsedRange) ExpectRange(sheet, *c.UsedRange);
            for (const CellCase& cell : c.Cells) ExpectCell(sheet, cell);
        }
    }
    // Comparing sizes is enough: names get into `seen` only after they were found in byName, so
    // equal sizes mean equal sets.
    EXPECT_EQ(seen.size(), byName.size()) << "expectations for files the corpus lacks";
}

}  // namespace
}  // namespace quillmere::workbook
