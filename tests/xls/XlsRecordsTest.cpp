// BIFF8 records built byte by byte: every cell record, the workbook globals,
// shared strings across CONTINUE records, and damaged record streams.
#include <gtest/gtest.h>

#include "CellExpectations.h"
#include "fixtures/StopAtQuestion.h"
#include "fixtures/XlsBytes.h"
#include "workbook/xls/XlsSource.h"

namespace quillmere::workbook {
namespace {

using namespace test;

std::unique_ptr<WorkbookSource> OpenStream(const Bytes& stream, std::string& error,
                                           std::size_t memoryLimit = MemoryBudget::kDefaultLimit) {
    return OpenXlsSourceFromMemory(CompoundFileWith({{u"Workbook", stream}}), "test.xls", error, memoryLimit);
}

Bytes Window1(std::uint16_t activeTab) {
    return Rec(0x003D, Cat({U16(0), U16(0), U16(0x4000), U16(0x2000), U16(0x38), U16(activeTab), U16(0),
                            U16(1), U16(600)}));
}
Bytes Format(std::uint16_t id, const std::u16string& code) {
    return Rec(0x041E, Cat({U16(id), UnicodeString(code)}));
}
Bytes Xf(std::uint16_t format) { return Rec(0x00E0, Cat({U16(0), U16(format), Bytes(16, 0)})); }
Bytes Cell(std::uint16_t id, std::uint16_t row, std::uint16_t col, std::uint16_t xf, const Bytes& rest) {
    return Rec(id, Cat({U16(row), U16(col), U16(xf), rest}));
}
Bytes Number(std::uint16_t row, std::uint16_t col, double v, std::uint16_t xf = 0) {
    return Cell(0x0203, row, col, xf, F64(v));
}
Bytes LabelSst(std::uint16_t row, std::uint16_t col, std::uint32_t index) {
    return Cell(0x00FD, row, col, 0, U32(index));
}
// FormulaValue (MS-XLS 2.5.133) of a non-numeric result.
Bytes Tagged(std::uint8_t type, std::uint8_t value = 0) { return Bytes{type, 0, value, 0, 0, 0, 0xFF, 0xFF}; }
Bytes Formula(std::uint16_t row, std::uint16_t col, const Bytes& value, std::uint16_t xf = 0) {
    return Cell(0x0006, row, col, xf, Cat({value, U16(0), U32(0), U16(0)}));
}
std::uint32_t RkInt(std::int32_t v, bool x100 = false) {
    return (static_cast<std::uint32_t>(v) << 2) | 0x02 | (x100 ? 0x01 : 0);
}
std::uint32_t RkDouble(double v) { return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(v) >> 32); }

// The SST of strings that are each whole in one record.
Bytes Sst(const std::vector<std::u16string>& strings) {
    Bytes data = Cat(
        {U32(static_cast<std::uint32_t>(strings.size())), U32(static_cast<std::uint32_t>(strings.size()))});
    for (const auto& s : strings) data = Cat({data, UnicodeString(s)});
    return Rec(0x00FC, data);
}

TEST(XlsRecords, EveryCellRecordKindAndFormat) {
    const Bytes globals =
        Cat({Format(5, u"\"¥\"#,##0;\"¥\"\\-#,##0"), Format(164, u"yyyy/mm/dd"), Format(165, u"\\¥#,##0"),
             Format(166, u"0.00"), Xf(0), Xf(14), Xf(164), Xf(5), Xf(165), Xf(166)});
    const Bytes richText = Cat({U16(3), U8(0x08), U16(1), Compressed("abc"), U16(0), U16(0)});
    const Bytes cells = Cat({
        Number(0, 0, 2.5),
        Rec(0x027E, Cat({U16(0), U16(1), U16(0), U32(RkInt(12345))})),
        Rec(0x027E, Cat({U16(0), U16(2), U16(0), U32(RkInt(1234, true))})),
        Rec(0x027E, Cat({U16(0), U16(3), U16(0), U32(RkDouble(0.5))})),
        Rec(0x00BD, Cat({U16(1), U16(0), U16(0), U32(RkInt(-7)), U16(1), U32(RkInt(43931)), U16(2),
                         U32(RkDouble(-1.5)), U16(2)})),
        LabelSst(2, 0, 1),
        Cell(0x0204, 2, 1, 0, UnicodeString(u"Label")),
        Cell(0x0204, 2, 2, 0, UnicodeString(u"日本語")),
        Cell(0x00D6, 2, 3, 0, richText),
        Cell(0x0205, 3, 0, 0, Bytes{1, 0}),
        Cell(0x0205, 3, 1, 0, Bytes{0, 0}),
        Cell(0x0205, 3, 2, 0, Bytes{0x2A, 1}),
        Cell(0x0205, 3, 3, 0, Bytes{0x63, 1}),  // not an error code Excel knows
        Formula(4, 0, F64(42)),
        Formula(4, 1, Tagged(0)),
        Rec(0x04BC, Bytes(10, 0)),  // SHRFMLA may stand between FORMULA and STRING
        Rec(0x0207, UnicodeString(u"計算")),
        Formula(4, 2, Tagged(1, 1)),
        Formula(4, 3, Tagged(2, 0x07)),
        Formula(4, 4, Tagged(3)),
        Formula(4, 5, Tagged(0)),  // its STRING record never comes
        Number(5, 0, 43931, 1),
        Number(5, 1, 43931.5, 2),
        Number(5, 2, 1500, 3),
        Number(5, 3, 1500, 4),
        Number(5, 4, 1.25, 5),
        Number(5, 5, 1.25, 99),  // an XF index the workbook lacks
    });
    std::string error;
    auto source = OpenStream(BiffStream(globals, {{u"S", 0, cells}}, Sst({u"zero", u"shared"})), error);
    ASSERT_NE(source, nullptr) << error;
    SheetData sheet;
    ASSERT_TRUE(source->LoadSheet(0, sheet, error)) << error;
    using T = StoredType;
    using F = FormatKind;
    const CellCase cases[] = {
        {1, 1, Num{2.5}},
        {1, 2, Num{12345}},
        {1, 3, Num{12.34}},
        {1, 4, Num{0.5}},
        {2, 1, Num{-7}},
        {2, 2, Num{43931, F::Date}},
        {2, 3, Num{-1.5, F::Date}},
        {3, 1, Text{u"shared"}},
        {3, 2, Text{u"Label"}},
        {3, 3, Text{u"日本語"}},
        {3, 4, Text{u"abc"}},
        {4, 1, Flag{T::Boolean, 1}},
        {4, 2, Flag{T::Boolean, 0}},
        {4, 3, Flag{T::Error, 0x2A}},
        {4, 4, Flag{T::Error, 0xFF}},
        {5, 1, Num{42}},
        {5, 2, Text{u"計算"}},
        {5, 3, Flag{T::Boolean, 1}},
        {5, 4, Flag{T::Error, 0x07}},
        {5, 5, Text{u""}},
        {5, 6, Text{u""}},
        {6, 1, Num{43931, F::Date}},
        {6, 2, Num{43931.5, F::Date}},
        {6, 3, Num{1500, F::Currency}},
        {6, 4, Num{1500, F::Currency}},
        {6, 5, Num{1.25}},
        {6, 6, Num{1.25}},
    };
    for (const CellCase& c : cases) ExpectCell(sheet, c);
}

TEST(XlsRecords, UsedRangeIsTheBoxOfAllCellsBlanksIncluded) {
    // An embedded chart brings its own BOF..EOF inside the sheet; its records
    // are not cells of the sheet, and the sheet goes on after it.
    const Bytes chart =
        Cat({Rec(0x0809, Cat({U16(0x0600), U16(0x0020), Bytes(12, 0)})), Number(40, 40, 1), Rec(0x000A, {})});
    const Bytes cells = Cat({Number(2, 2, 1), chart, Cell(0x0201, 4, 3, 0, {}),
                             Rec(0x00BE, Cat({U16(8), U16(4), U16(0), U16(0), U16(5)}))});
    std::string error;
    auto source = OpenStream(BiffStream({}, {{u"Box", 0, cells}, {u"Empty", 0, {}}}), error);
    ASSERT_NE(source, nullptr) << error;
    SheetData sheet;
    ASSERT_TRUE(source->LoadSheet(0, sheet, error)) << error;
    EXPECT_EQ(sheet.FirstRow, 3);  // C3:F9
    EXPECT_EQ(sheet.FirstCol, 3);
    EXPECT_EQ(sheet.RowCount, 7);
    EXPECT_EQ(sheet.ColCount, 4);
    EXPECT_EQ(sheet.Cells.size(), 4u);
    ASSERT_NE(sheet.Find(9, 6), nullptr);
    EXPECT_EQ(sheet.Find(9, 6)->Type, StoredType::Blank);

    ASSERT_TRUE(source->LoadSheet(1, sheet, error)) << error;
    EXPECT_EQ(sheet.FirstRow, 1);  // A1 alone
    EXPECT_EQ(sheet.FirstCol, 1);
    EXPECT_EQ(sheet.RowCount, 1);
    EXPECT_EQ(sheet.ColCount, 1);
    EXPECT_TRUE(sheet.Cells.empty());
}

TEST(XlsRecords, SharedStringsRunOnThroughContinueRecords) {
    // MS-XLS 2.5.293: characters that run on into a CONTINUE record are
    // preceded there by a new flag byte; headers, formatting runs and phonetic
    // data run on without one.
    const Bytes sst = Cat({
        Rec(0x00FC, Cat({U32(6), U32(2),  // cstUnique too small: all strings are read all the same
                         UnicodeString(u"Hello"), U16(8), U8(0),
                         Compressed("abc")})),     // "abcdef日本" starts compressed...
        Rec(0x003C, Cat({U8(1), Wide(u"def日本"),  // ...and goes on in UTF-16
                         U16(3), U8(0x0C), U16(2), U32(10), Compressed("xyz"), Bytes(3, 0)})),
        Rec(0x003C, Cat({Bytes(5, 0), Bytes(10, 0xEE),     // rest of the runs, phonetic data
                         U16(4), U8(1), Wide(u"日本")})),  // "日本ab" starts in UTF-16...
        Rec(0x003C, Cat({U8(0), Compressed("ab"),          // ...and goes on compressed
                         U16(2), U8(0)})),                 // a header ends the record...
        Rec(0x003C, Cat({U8(0), Compressed("ok")})),       // ...its characters follow the flag
    });
    Bytes cells;
    for (std::uint16_t i = 0; i < 5; ++i) cells = Cat({cells, LabelSst(i, 0, i)});
    std::string error;
    auto source = OpenStream(BiffStream({}, {{u"S", 0, cells}}, sst), error);
    ASSERT_NE(source, nullptr) << error;
    SheetData sheet;
    ASSERT_TRUE(source->LoadSheet(0, sheet, error)) << error;
    ASSERT_NE(sheet.SharedStrings, nullptr);
    EXPECT_EQ(*sheet.SharedStrings, (StringTable{u"Hello", u"abcdef日本", u"xyz", u"日本ab", u"ok"}));
}

// A record boundary may fall inside a 16- or 32-bit field; the field reads
// on from the next CONTINUE record, which has no flag byte there.
TEST(XlsRecords, FieldsSplitByARecordBoundaryReadWhole) {
    const Bytes sst = Cat({
        Rec(0x00FC, Bytes{1, 0}),                             // half of cstTotal
        Rec(0x003C, Cat({Bytes{0, 0}, U32(1), Bytes{2}})),    // its rest, cstUnique, half of cch
        Rec(0x003C, Cat({Bytes{0}, U8(0x04), Bytes{3, 0}})),  // rest of cch, fExtSt, half of cbExtRst
        Rec(0x003C, Cat({Bytes{0, 0}, Compressed("hi"), Bytes(3, 0xEE)})),
    });
    std::string error;
    auto source = OpenStream(BiffStream({}, {{u"S", 0, LabelSst(0, 0, 0)}}, sst), error);
    ASSERT_NE(source, nullptr) << error;
    SheetData sheet;
    ASSERT_TRUE(source->LoadSheet(0, sheet, error)) << error;
    ASSERT_NE(sheet.SharedStrings, nullptr);
    EXPECT_EQ(*sheet.SharedStrings, (StringTable{u"hi"}));
}

// A sheet's cells and texts take their room from the budget as the records
// are read: the record that would pass it is named.
TEST(XlsRecords, RefusesASheetBeyondTheMemoryBudget) {
    Bytes numbers, labels, blanks;
    for (std::uint16_t row = 0; row < 400; ++row) {
        for (std::uint16_t col = 0; col < 10; ++col) numbers = Cat({numbers, Number(row, col, row)});
        labels = Cat({labels, Cell(0x0204, row, 0, 0, UnicodeString(std::u16string(100, u'x')))});
        // MULBLANK (MS-XLS 2.4.174): 200 blank cells in 406 bytes.
        Bytes mulBlank = Cat({U16(row), U16(0)});
        for (int col = 0; col < 200; ++col) mulBlank = Cat({mulBlank, U16(0)});
        blanks = Cat({blanks, Rec(0x00BE, Cat({mulBlank, U16(199)}))});
    }
    const struct {
        const char* Name;
        Bytes Records;
    } cases[] = {{"4,000 numbers", numbers}, {"400 texts", labels}, {"80,000 blanks", blanks}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        auto source = OpenStream(BiffStream({}, {{u"S", 0, c.Records}}), error, 32 << 10);
        ASSERT_TRUE(source) << error;
        SheetData sheet;
        EXPECT_FALSE(source->LoadSheet(0, sheet, error));
        EXPECT_NE(error.find("Workbook stream, record"), std::string::npos) << error;
        EXPECT_NE(error.find("more than 32768 bytes of memory"), std::string::npos) << error;
        // error still holds the refusal: opening does not mistake it for its own.
        source = OpenStream(BiffStream({}, {{u"S", 0, c.Records}}), error);
        ASSERT_TRUE(source) << error;
        EXPECT_TRUE(source->LoadSheet(0, sheet, error)) << error;
    }
}

// BIFF8 keeps texts as UTF-16 units, whatever they are: a surrogate without
// its partner, in a cell, a shared string or a sheet's name, becomes U+FFFD,
// so that every text the reader hands out is well-formed UTF-16.
TEST(XlsRecords, UnpairedSurrogatesBecomeReplacementCharacters) {
    const struct {
        const char* Name;
        std::u16string Stored;
        std::u16string Read;
    } cases[] = {
        {"a pair",
         u"a\xD842\xDFB7"
         u"b",
         u"a𠮷b"},
        {"a high surrogate at the end", u"ab\xD842", u"ab\uFFFD"},
        {"a high surrogate before another unit", u"\xD842x", u"\uFFFDx"},
        {"two high surrogates, then a low one", u"\xD842\xD842\xDFB7", u"\uFFFD𠮷"},
        {"a low surrogate alone", u"x\xDFB7", u"x\uFFFD"},
        {"a low surrogate first", u"\xDC00\xD800", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bytes cells = Cat({Cell(0x0204, 0, 0, 0, UnicodeString(c.Stored)), LabelSst(0, 1, 0)});
        std::string error;
        auto source = OpenStream(BiffStream({}, {{c.Stored, 0, cells}}, Sst({c.Stored})), error);
        ASSERT_TRUE(source) << error;
        EXPECT_EQ(source->Sheets()[0].Name, c.Read);
        SheetData sheet;
        ASSERT_TRUE(source->LoadSheet(0, sheet, error)) << error;
        for (int col : {1, 2}) {
            const StoredCell* cell = sheet.Find(1, col);
            ASSERT_NE(cell, nullptr) << col;
            EXPECT_EQ(sheet.StringOf(*cell), c.Read) << col;
        }
    }
}

TEST(XlsRecords, WorkbookGlobals) {
    const Bytes globals = Cat({Rec(0x0042, U16(1200)), Rec(0x0022, U16(1)), Window1(2)});
    const Bytes cell = Number(0, 0, 1);
    std::string error;
    auto source = OpenStream(
        BiffStream(globals, {{u"Data", 0, cell}, {u"グラフ", 2, {}}, {u"Form1", 0, cell}, {u"Macro", 1, {}}}),
        error);
    ASSERT_NE(source, nullptr) << error;
    EXPECT_TRUE(source->Date1904());
    EXPECT_EQ(source->ActiveSheet(), 2);
    ASSERT_EQ(source->Sheets().size(), 4u);
    const std::vector<std::pair<std::u16string, bool>> expected{
        {u"Data", true}, {u"グラフ", false}, {u"Form1", true}, {u"Macro", false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(source->Sheets()[i].Name, expected[i].first);
        EXPECT_EQ(source->Sheets()[i].IsWorksheet, expected[i].second);
    }
    SheetData sheet;
    // Messages count the sheets from 1, as the tabs are counted.
    EXPECT_FALSE(source->LoadSheet(1, sheet, error));
    EXPECT_NE(error.find("sheet number 2 is not a worksheet"), std::string::npos) << error;
    EXPECT_FALSE(source->LoadSheet(4, sheet, error));
    EXPECT_NE(error.find("no sheet number 5"), std::string::npos) << error;
    EXPECT_TRUE(source->LoadSheet(2, sheet, error)) << error;

    // Without WINDOW1, or with a tab beyond the sheets, the first sheet is active.
    source = OpenStream(BiffStream(Window1(9), {{u"Only", 0, cell}}), error);
    ASSERT_NE(source, nullptr) << error;
    EXPECT_EQ(source->ActiveSheet(), 0);
    EXPECT_FALSE(source->Date1904());
}

Bytes Bof(std::uint16_t version, std::uint16_t type) {
    return Rec(0x0809, Cat({U16(version), U16(type), Bytes(12, 0)}));
}

TEST(XlsRecords, OpenFailsClearlyOnStreamsItCannotRead) {
    const Bytes sheet = Cat({Bof(0x0600, 0x0010), Rec(0x000A, {})});
    const struct {
        const char* Name;
        Bytes Stream;
        const char* Message;
    } cases[] = {
        {"encrypted", BiffStream(Rec(0x002F, Cat({U16(1), Bytes(52, 0)})), {{u"S", 0, {}}}),
         "encrypted workbook"},
        {"BIFF5", Cat({Bof(0x0500, 0x0005), Rec(0x000A, {})}), "BIFF5"},
        {"BIFF4", Cat({Rec(0x0409, Bytes(6, 0)), Rec(0x000A, {})}), "BIFF2/3/4"},
        {"no BOF", Cat({Rec(0x0022, U16(0)), Rec(0x000A, {})}), "BOF"},
        {"empty stream", {}, "empty"},
        {"record past the end", Cat({Bof(0x0600, 0x0005), U16(0x0022), U16(200), U16(0)}),
         "0x0022 (DATEMODE) at offset 20 declares 200 bytes"},
        {"no EOF", Bof(0x0600, 0x0005), "no EOF"},
        {"no sheets", Cat({Bof(0x0600, 0x0005), Rec(0x000A, {}), sheet}), "no sheets"},
        {"SST string cut short",
         BiffStream({}, {{u"S", 0, {}}},
                    Rec(0x00FC, Cat({U32(1), U32(1), U16(50), U8(0), Compressed("abc")}))),
         "SST"},
        {"BOUNDSHEET name cut short",
         Cat({Bof(0x0600, 0x0005), Rec(0x0085, Cat({U32(0), U8(0), U8(0), U8(40), U8(0), Compressed("ab")})),
              Rec(0x000A, {})}),
         "BOUNDSHEET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        EXPECT_EQ(OpenStream(c.Stream, error), nullptr);
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("test.xls: ", 0), 0u) << error;
    }
}

TEST(XlsRecords, LoadSheetFailsClearlyOnDamagedSheets) {
    const struct {
        const char* Name;
        Bytes Records;
        const char* Message;
    } cases[] = {
        {"shared string out of range", LabelSst(0, 0, 2), "shared string 2 out of range"},
        {"column beyond IV", Number(0, 256, 1), "beyond column IV"},
        {"short NUMBER", Rec(0x0203, Bytes(6, 0)), "NUMBER"},
        {"MULRK of odd size", Rec(0x00BD, Bytes(9, 0)), "MULRK"},
        {"LABEL text cut short", Cell(0x0204, 0, 0, 0, Cat({U16(9), U8(0), Compressed("ab")})), "LABEL"},
        {"unknown formula result", Formula(0, 0, Tagged(9)), "formula result"},
        {"record past the end", Cat({U16(0x0203), U16(5000)}), "past the end of the stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        auto source = OpenStream(BiffStream({}, {{u"S", 0, c.Records}}, Sst({u"a", u"b"})), error);
        ASSERT_NE(source, nullptr) << error;
        SheetData sheet;
        EXPECT_FALSE(source->LoadSheet(0, sheet, error));
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }

    // A BOUNDSHEET offset past the stream, or at a substream that is no BIFF8 worksheet.
    Bytes stream = BiffStream({}, {{u"S", 0, {}}});
    const std::size_t offsetField = 20 + 4;  // the BOUNDSHEET's lbPlyPos, after the 20-byte BOF
    for (const auto& [offset, message] : std::vector<std::pair<std::uint32_t, std::string>>{
             {0x7FFFFFFF, "past the end"}, {0, "not a worksheet"}, {offsetField - 4, "BOF"}}) {
        Put32(stream, offsetField, offset);
        std::string error;
        auto source = OpenStream(stream, error);
        ASSERT_NE(source, nullptr) << error;
        SheetData sheet;
        EXPECT_FALSE(source->LoadSheet(0, sheet, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// A large sheet asks now and then, while its records are read, whether to
// stop, and ends at the first yes: nothing more is read or asked, and the
// load answers false, saying why. Never stopped, it reads whole.
TEST(XlsRecords, AStopEndsTheReadingOfALargeSheet) {
    constexpr int kRows = 40000;
    Bytes cells;
    cells.reserve(kRows * 18 * 2);
    for (int r = 0; r < kRows; ++r) {
        const Bytes number = Number(static_cast<std::uint16_t>(r), 0, r);
        const Bytes label = LabelSst(static_cast<std::uint16_t>(r), 1, static_cast<std::uint32_t>(r % 2));
        cells.insert(cells.end(), number.begin(), number.end());
        cells.insert(cells.end(), label.begin(), label.end());
    }
    const Bytes stream = BiffStream({}, {{u"Big", 0, cells}}, Sst({u"はい", u"いいえ"}));

    for (const int stopAt : {1, 3, 0}) {
        SCOPED_TRACE(stopAt);
        std::string error;
        auto source = OpenStream(stream, error);
        ASSERT_TRUE(source) << error;
        ExpectLoadStoppedAt(*source, stopAt, std::size_t{2} * kRows, 4);
    }
}

}  // namespace
}  // namespace quillmere::workbook
