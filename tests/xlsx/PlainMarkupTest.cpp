// The sheet and shared-string readers take cells and texts written in the
// plain form straight from the markup. Every cell and text, plain or not,
// reads as expat reads it, and one that fails, fails with the message and
// at the place the scanner's events give.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <memory>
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

// The tests index readings by this order: 0 is Scanner, 1 ScannerEvents, 2 Expat. A new entry also
// changes the counts of 3 they assert before indexing.
constexpr XmlReader kReaders[] = {XmlReader::Scanner, XmlReader::ScannerEvents, XmlReader::Expat};

// Style 1 is a date, so that a cell's s reaches what it reads.
const char* const kStyles =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";

// A package of one sheet, opened, with its shared strings and styles read.
struct OpenPackage {
    // Null when the file could not be opened; ReadSheet checks this before it dereferences.
    std::unique_ptr<ZipArchive> Archive;
    // ReadSheet passes the addresses of Strings and CellStyles on in the SheetContext, so the
    // tests keep the package alive beside the readings.
    StringTable Strings;
    Styles CellStyles;

    explicit OpenPackage(const Package& p) {
        const std::string path = FixturePath("plain_markup.xlsx");
        p.Write(path);
        std::string error;
        Archive = ZipArchive::Open(path, error);
        MemoryBudget budget;
        // The && order matters: a null Archive stops the chain before it is dereferenced. A
        // failure is recorded but does not end the test, since a constructor cannot use the ASSERT
        // macros, which return.
        EXPECT_TRUE(Archive && ReadSharedStrings(*Archive, "xl/sharedStrings.xml", Strings, error, budget) &&
                    ReadStyles(*Archive, "xl/styles.xml", CellStyles, error))
            << error;
    }
};

// What one reader made of the sheet: its verdict, the cells, and the message if it refused.
struct SheetReading {
    bool Read = false;
    SheetData Sheet;
    std::string Error;
};

// The sheet holding sheetData, read by each reader.
std::vector<SheetReading> ReadSheet(const OpenPackage& package) {
    std::vector<SheetReading> readings;
    // An archive that did not open gives an empty vector, which is why callers assert the size
    // before they index.
    if (!package.Archive) return readings;
    const SheetContext context{&package.Strings, &package.CellStyles, false};
    for (const XmlReader reader : kReaders) {
        // This reference is good only until the next emplace_back, which may move the elements; it
        // is not used beyond its own pass.
        SheetReading& r = readings.emplace_back();
        r.Read =
            ReadSheetPart(*package.Archive, "xl/worksheets/sheet1.xml", context, r.Sheet, r.Error, reader);
    }
    return readings;
}

// Exactly two shared strings, so indexes 0 and 1 are valid and the failure test can expect "index
// 9 out of range (2 shared strings)".
Package WithSheet(const std::string& sheetData) {
    Package p;
    p.Sheet = sheetData;
    p.SharedStrings = "<si><t>zero</t></si><si><t>one</t></si>";
    p.Styles = kStyles;
    return p;
}

// Copies of text, the n-th with every @ made n, joined up to some 900 KB:
// inflated in several chunks, whose ends fall anywhere in an element.
std::string Repeated(const std::vector<std::string>& texts) {
    std::string joined;
    // Counting starts at 1, so texts[1] comes first and texts[0] first appears when n equals the
    // number of texts. The size is tested before each copy, so the result runs past 900,000 bytes
    // by less than one copy.
    for (int n = 1; joined.size() < 900'000; ++n) {
        std::string text = texts[n % texts.size()];
        // Each search starts again from the front; it ends because the digits put in hold no @.
        // With n = 12, "A@" becomes "A12".
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, std::to_string(n));
        joined += text;
    }
    return joined;
}

TEST(PlainCells, EveryFormReadsAsExpatReadsIt) {
    // The contents of one row each, where @ stands for the row number. They mix ordinary cells
    // with swapped attributes, single quotes, stray spaces, character references, line ends,
    // missing or repeated r, formulas, and elements of other namespaces.
    const std::vector<std::string> rows = {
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
    std::vector<std::string> rowElements;
    for (const std::string& cells : rows) rowElements.push_back(R"(<row r="@">)" + cells + "</row>");
    // Seventy cells without r, each holding its own ordinal from 1 to 70, so that one lost or
    // moved shows up as a difference between readers.
    std::string wide = R"(<row r="@" spans="1:70">)";
    for (int col = 1; col <= 70; ++col) wide += "<c><v>" + std::to_string(col) + "</v></c>";
    // These vary the row element itself: extra attributes, an empty row, a row without r, an r
    // under a foreign prefix beside the real one, the same row number twice, and single quotes.
    rowElements.insert(
        rowElements.end(),
        {
            R"(<row r="@" spans="1:3" x14ac:dyDescent="0.25"><c r="A@"><v>1</v></c></row>)",
            R"(<row r="@" ht="12.5" customHeight="1"/><row><c r="B@"><v>2</v></c></row>)",
            R"(<row x:r="@" r="1"><c><v>3</v></c><c x:r="E@" r="D1"><v>4</v></c></row>)",
            R"(<row r="@" spans="1:2"><c r="A@"><v>1</v></c><c r="B@"><f>A1</f><v>2</v></c></row>)",
            R"(<row r="@" ><c r="A@"><v>5</v></c></row><row r='@'><c r="A@"><v>6</v></c></row>)",
            wide + "</row>",
        });
    const OpenPackage package(WithSheet(Repeated(rowElements)));
    const std::vector<SheetReading> readings = ReadSheet(package);
    ASSERT_EQ(readings.size(), 3u);
    for (const SheetReading& r : readings) ASSERT_TRUE(r.Read) << r.Error;
    // Expat's reading is the reference for both scanner readings. All three must have succeeded
    // first, or two partial sheets might be compared.
    EXPECT_TRUE(readings[0].Sheet.SameCells(readings[2].Sheet));
    EXPECT_TRUE(readings[1].Sheet.SameCells(readings[2].Sheet));
}

// At its start tag, its value or its end tag, as the fault lies; a row at
// its start tag.
TEST(PlainCells, FailWhereTheirEventsFail) {
    // Each Cell is spliced in after a good A2 and before the closing row tag, so the two row cases
    // close row 2 themselves and leave a row open for that tag. The limits are just passed: row
    // 1048577 is one over 2^20, and XFE is column 16385, one after XFD.
    const struct {
        const char* Cell;
        const char* Fault;
    } cases[] = {
        {R"(<c r="C2"/></row><row r="0"><c><v>1</v></c>)", "malformed row number \"0\""},
        {R"(</row><row r="1048577"/><row>)", "row 1048577 beyond row 1048576"},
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
        const OpenPackage package(
            WithSheet(std::string(R"(<row r="2"><c r="A2" t="s"><v>0</v></c>)") + c.Cell + "</row>"));
        const std::vector<SheetReading> readings = ReadSheet(package);
        ASSERT_EQ(readings.size(), 3u);
        // Scanner's message must hold the expected fault and equal the one from ScannerEvents;
        // Expat's reading is counted but not compared here.
        EXPECT_FALSE(readings[0].Read);
        EXPECT_NE(readings[0].Error.find(c.Fault), std::string::npos) << readings[0].Error;
        EXPECT_EQ(readings[0].Error, readings[1].Error);
    }
}

// Every number reads as the nearest double, exactly as std::from_chars
// reads it: whole numbers and decimals of every length, near 2^53, with
// many places after the point, negative, with zeros before and after.
TEST(PlainCells, NumbersReadAsFromCharsReadsThem) {
    // Picked for the edges of exact conversion. 9007199254740993 is 2^53 + 1, which no double
    // holds; 12345678901234567890 fits an unsigned 64-bit integer but not a signed one; the two
    // long fractions have 22 and 23 places, and 10^22 is the last power of ten a double holds
    // exactly.
    std::vector<std::string> numbers = {"0",
                                        "-0",
                                        "9007199254740992",
                                        "9007199254740993",
                                        "0.1",
                                        "-0.000001",
                                        "45390.35416666666",
                                        "1234567890123456789",
                                        "12345678901234567890",
                                        "0.1234567890123456789012",
                                        "0.12345678901234567890123",
                                        "007.50",
                                        "1e5",
                                        "1.5E-7",
                                        "5.",
                                        ".5",
                                        "-.5",
                                        "1.7976931348623157e308"};
    // A fixed seed gives the same numbers in every run. It must not be zero, because shifts and
    // exclusive-ors would then yield zero forever.
    std::uint64_t x = 88172645463325252u;
    const auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    // Each statement in the loop draws at most once, so the sequence does not depend on the order
    // in which operands are evaluated.
    while (numbers.size() < 20'000) {
        std::string digits = std::to_string(next());
        // Keeps between one digit and all of them, so short numbers occur as well as those of up
        // to 20 digits.
        digits = digits.substr(0, 1 + next() % digits.size());
        // May equal the digit count, which means no decimal point at all. For "4821", 0 gives
        // "0.4821", 2 gives "48.21" and 4 gives "4821".
        const std::size_t point = next() % (digits.size() + 1);
        std::string number = (next() % 4 == 0 ? "-" : "") + digits.substr(0, point);
        if (point < digits.size()) number += (point == 0 ? "0." : ".") + digits.substr(point);
        numbers.push_back(number);
    }
    std::string sheetData;
    // Number i goes alone into row i + 1, so Cells[i] can be matched with numbers[i] below once
    // the counts agree.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        sheetData += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"A" + std::to_string(i + 1) + "\"><v>" +
                     numbers[i] + "</v></c></row>";
    const OpenPackage package(WithSheet(sheetData));
    const std::vector<SheetReading> readings = ReadSheet(package);
    ASSERT_EQ(readings.size(), 3u);
    ASSERT_TRUE(readings[0].Read) << readings[0].Error;
    ASSERT_EQ(readings[0].Sheet.Cells.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        double expected = 0;
        std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), expected);
        const double read = readings[0].Sheet.Cells[i].Number();
        // Compares the bits, because == would take -0 for 0 and let a lost sign through.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << numbers[i] << " read as " << read;
    }
}

// Each reading owns its table, so the readers' results can be compared text by text.
struct StringsReading {
    bool Read = false;
    StringTable Strings;
    std::string Error;
};

// The shared strings of sst's content, read by each reader within a budget
// of limit bytes.
std::vector<StringsReading> ReadStrings(const std::string& items, std::size_t limit) {
    Package p;
    p.Sheet = R"(<row r="1"/>)";
    p.SharedStrings = items;
    const std::string path = FixturePath("plain_items.xlsx");
    p.Write(path);
    std::string error;
    auto archive = ZipArchive::Open(path, error);
    EXPECT_TRUE(archive) << error;
    std::vector<StringsReading> readings;
    if (!archive) return readings;
    for (const XmlReader reader : kReaders) {
        StringsReading& r = readings.emplace_back();
        // A fresh budget for every reader; a shared one would leave the later readers less room
        // and make them fail elsewhere.
        MemoryBudget budget(limit);
        r.Read = ReadSharedStrings(*archive, "xl/sharedStrings.xml", r.Strings, r.Error, budget, reader);
    }
    return readings;
}

// The same table, and a budget that runs out fails alike wherever it runs out.
TEST(PlainItems, EveryFormReadsAsExpatReadsIt) {
    // The items cover kept spaces, entities, line ends, empty texts, rich-text runs, phonetic
    // text, characters outside ASCII and a t under a foreign prefix.
    const std::string sst = Repeated({
        R"(<si><t>plain @</t></si><si><t xml:space="preserve">  kept  @ </t></si><si><t></t></si>)",
        "<si><t>a &amp; b @</t></si><si><t>one\r\ntwo @</t></si><si/><si><t/></si>",
        R"(<si><r><t>ru</t></r><r><rPr><b/></rPr><t>ns @</t></r></si>)",
        R"(<si><t>漢字 @</t><rPh sb="0" eb="2"><t>かんじ</t></rPh><phoneticPr fontId="1"/></si>)",
        "<si><t xml:space=\"default\">other @</t></si>\n<si><t>after a line end @</t></si>",
        R"(<si><t>日本語の回答 😀 @</t></si><si><x:t xmlns:x="urn:x">prefixed @</x:t></si>)",
    });
    const std::vector<StringsReading> readings = ReadStrings(sst, MemoryBudget::kDefaultLimit);
    ASSERT_EQ(readings.size(), 3u);
    for (const StringsReading& r : readings) {
        ASSERT_TRUE(r.Read) << r.Error;
        // Equal sizes are required before indexing, and ASSERT stops at the first differing text
        // instead of reporting thousands.
        ASSERT_EQ(r.Strings.size(), readings[2].Strings.size());
        for (std::size_t i = 0; i < r.Strings.size(); ++i)
            ASSERT_EQ(Utf8(r.Strings[i]), Utf8(readings[2].Strings[i])) << "text " << i;
    }

    // Out of room for the table, and for one long text as it is read.
    const std::string longText = "<si><t>first</t></si><si><t>" + std::string(100'000, 'x') + "</t></si>";
    // The limits make the budget run out at different points of the same input. The long text's
    // 100,000 characters alone exceed 50,000 bytes. Pointers spare a copy of the large string.
    const std::pair<const std::string*, std::size_t> shortOfRoom[] = {
        {&sst, 20'000}, {&sst, 300'001}, {&sst, 700'003}, {&longText, 50'000}, {&longText, 250'000}};
    for (const auto& [items, limit] : shortOfRoom) {
        SCOPED_TRACE(limit);
        const std::vector<StringsReading> refused = ReadStrings(*items, limit);
        ASSERT_EQ(refused.size(), 3u);
        // The refusal must mention memory and read the same from Scanner and ScannerEvents;
        // Expat's message is left uncompared.
        EXPECT_FALSE(refused[0].Read);
        EXPECT_NE(refused[0].Error.find("memory"), std::string::npos) << refused[0].Error;
        EXPECT_EQ(refused[0].Error, refused[1].Error);
    }
}

}  // namespace
}  // namespace quillmere::workbook
