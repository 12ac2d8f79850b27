#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "core/export/CsvExport.h"
#include "core/export/NotSaved.h"
#include "core/table/TallySession.h"
#include "fixtures/FileBytes.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

std::string Cp932(const Text& text) { return EncodeCsv(text, CsvEncoding::Cp932); }

TallyTable OneRow(const TextList& cells) {
    TallyTable table;
    table.SetColCount(static_cast<int>(cells.size()));
    table.Assign(0, cells);
    return table;
}

// A cell's text and the field the CSV writes for it.
struct CellAndField {
    Text cell;
    Text field;
};

// Writes each cell in a row before a plain one and compares the line.
void ExpectFields(std::span<const CellAndField> cases, FormulaGuard guard = FormulaGuard::Off) {
    for (const CellAndField& c : cases) {
        EXPECT_EQ(BuildCsvText(OneRow({c.cell, u"x"}), guard), c.field + u",x\r\n")
            << std::string(c.cell.begin(), c.cell.end());
    }
}

TEST(CsvExport, WorkedExampleIsWrittenByteForByteInCp932) {
    TallyTable table;
    table.SetColCount(4);
    table.SetRowCount(4);
    table.Assign(0, TextList{u"回答", u"id", u"クラス", u"Q1"});
    table.Assign(1, TextList{u"1", u"A001", u"3 A", u"yes, twice"});
    table.Assign(2, TextList{u"", u"A002", u"3B", u""});
    table.Assign(3, TextList{u"2", u"A003", u"3B", u"say \"ok\""});

    // 回答 is 89 F1 93 9A and クラス 83 4E 83 89 83 58 in Shift-JIS.
    const std::string expected =
        "\x89\xF1\x93\x9A,id,\x83\x4E\x83\x89\x83\x58,Q1\r\n"
        "1,A001,\"3 A\",\"yes, twice\"\r\n"
        ",A002,3B,\r\n"
        "2,A003,3B,\"say \"\"ok\"\"\"\r\n";
    EXPECT_EQ(EncodeCsv(BuildCsvText(table), CsvEncoding::Cp932), expected);
}

TEST(CsvExport, StartTableIsHeadingsAndFourCommas) {
    TallySession session;
    session.Reset(Language::Japanese);
    EXPECT_EQ(BuildCsvText(session.Members), u"回答,id,クラス,出席番号,学生氏名\r\n,,,,\r\n");
}

TEST(CsvExport, QuotesOnlyTextsThatNeedIt) {
    const CellAndField cases[] = {
        {u"plain", u"plain"},
        {u" lead", u"\" lead\""},
        {u"trail ", u"\"trail \""},
        {u"tab\there", u"\"tab\there\""},
        {u"two\r\nlines", u"\"two\r\nlines\""},
        {u"\x01", u"\"\x01\""},
        {u"全角\u3000空白", u"全角\u3000空白"},      // the ideographic space is not quoted
        {u"全角\uFF0Cカンマ", u"全角\uFF0Cカンマ"},  // nor the full-width comma
        {u"del\x7F", u"del\x7F"},
        {u"\"", u"\"\"\"\""},
    };
    ExpectFields(cases);
}

// Guarded: formula-like texts get an apostrophe (inside any quotes);
// numbers, signed ones too, and every other text stay as they are.
TEST(CsvExport, FormulaGuardMarksCellsASpreadsheetWouldRun) {
    const CellAndField cases[] = {
        {u"=1+1", u"'=1+1"},
        {u"=HYPERLINK(\"http://x\",\"y\")", u"\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {u"@SUM(A1)", u"'@SUM(A1)"},
        {u"+81 90 1234", u"\"'+81 90 1234\""},
        {u"\tx", u"\"'\tx\""},
        {u"\r=1", u"\"'\r=1\""},
        {u"-", u"'-"},
        {u"+", u"'+"},
        {u"-1,000", u"\"'-1,000\""},  // no thousands separators
        {u"-1.2.3", u"'-1.2.3"},
        {u"-.", u"'-."},
        {u"-1e", u"'-1e"},
        {u"+-1", u"'+-1"},
        {u"-12 ", u"\"'-12 \""},
        {u"-１２", u"'-１２"},  // full-width digits
        {u"-0x1A", u"'-0x1A"},
        {u"-inf", u"'-inf"},
        {u"-12.5", u"-12.5"},
        {u"+3", u"+3"},
        {u"-0", u"-0"},
        {u"-.5", u"-.5"},
        {u"-5.", u"-5."},
        {u"-1e5", u"-1e5"},
        {u"+2.5E-3", u"+2.5E-3"},
        {u"12", u"12"},
        {u"", u""},
        {u"a=b", u"a=b"},
        {u"\uFF1D1", u"\uFF1D1"},  // the full-width equals sign starts no formula
        {u" =1", u"\" =1\""},
    };
    ExpectFields(cases, FormulaGuard::Apostrophe);
    // Without the guard every cell is written as it is.
    EXPECT_EQ(BuildCsvText(OneRow({u"=1+1", u"@x", u"-y"})), u"=1+1,@x,-y\r\n");
}

TEST(CsvExport, OneEmptyColumnIsWrittenAsTwoQuotes) {
    TallyTable table;
    table.SetRowCount(3);
    table.SetCell(1, 0, u"a");
    table.SetCell(2, 1, u"hidden");  // right of the one column
    EXPECT_EQ(BuildCsvText(table), u"\"\"\r\na\r\n\"\"\r\n");
}

TEST(CsvExport, CellsRightOfTheColumnCountStayOut) {
    TallyTable table = OneRow({u"a", u"", u"c", u"d", u"e"});
    table.SetColCount(3);
    EXPECT_EQ(BuildCsvText(table), u"a,,c\r\n");
    std::string bytes;
    WriteCsv(table, CsvEncoding::Cp932, FormulaGuard::Off, [&bytes](std::string_view block) {
        bytes += block;
        return true;
    });
    EXPECT_EQ(bytes, "a,,c\r\n");
}

TEST(CsvExport, CharactersTheCodePageLacksBecomeOneQuestionMarkEach) {
    // é is not in CP932; U+1F600 is outside the BMP and counts as one character.
    EXPECT_EQ(Cp932(u"caf\u00E9,\U0001F600x\r\n"), "caf?,?x\r\n");
    EXPECT_EQ(Cp932(u"\xD800"
                    u"a"),
              "?a");                                                // a lone surrogate
    EXPECT_EQ(Cp932(u"é回é\U0001F600\U0001F600"), "?\x89\xF1???");  // known characters again
    EXPECT_EQ(Cp932(u"ｱ"), "\xB1");                                 // half-width katakana is one byte
}

TEST(CsvExport, Utf8StartsWithByteOrderMark) {
    EXPECT_EQ(EncodeCsv(u"\U0001F600é\r\n", CsvEncoding::Utf8), "\xEF\xBB\xBF\xF0\x9F\x98\x80\xC3\xA9\r\n");
}

// The streamed bytes are those of the whole text, encoded at once, for every
// encoding and guard, on a table large enough to be handed over in many
// blocks and encoded in several parts side by side: quotes, commas, CR and LF inside cells, characters CP932
// lacks (one outside the BMP, a lone surrogate), a formula-like cell, empty fields, hidden columns and hidden
// rows.
TEST(CsvExport, StreamedBytesAreTheWholeTextsBytes) {
    TallyTable table;
    table.SetColCount(6);
    const int rows = 20000;
    table.SetRowCount(rows);
    const TextList kinds{u"plain",      u"say \"hi\"",
                         u"a,b",        u"line\r\nbreak",
                         u"lf\nonly",   u"caf\u00E9 \U0001F600",
                         u"\xD800lone", u"=1+1",
                         u"回答者",     u"-3"};
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c < 8; ++c) {
            if ((r + c) % 4 == 0) continue;  // an empty field
            table.SetCell(r, c, kinds[(r * 7 + c) % kinds.size()] + Text(1, u'0' + r % 10));
        }
    }
    const struct {
        CsvEncoding encoding;
        FormulaGuard guard;
    } cases[] = {
        {CsvEncoding::Cp932, FormulaGuard::Off},
        {CsvEncoding::Utf8, FormulaGuard::Off},
        {CsvEncoding::SystemCodePage, FormulaGuard::Apostrophe},
        {CsvEncoding::Utf8, FormulaGuard::Apostrophe},
    };
    for (const auto& c : cases) {
        const std::string whole = EncodeCsv(BuildCsvText(table, c.guard), c.encoding);
        std::string streamed;
        int blocks = 0;
        std::size_t replaced = 99;
        EXPECT_TRUE(WriteCsv(
            table, c.encoding, c.guard,
            [&](std::string_view bytes) {
                EXPECT_FALSE(bytes.empty());
                streamed.append(bytes);
                ++blocks;
                return true;
            },
            &replaced));
        // Not EXPECT_EQ: a diff of megabytes takes minutes.
        EXPECT_TRUE(streamed == whole) << static_cast<int>(c.encoding) << " " << static_cast<int>(c.guard);
        EXPECT_GT(blocks, 4);
        // The table holds no "?" of its own: each one in CP932 is a
        // replaced character, counted over every block.
        const auto questionMarks = static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '?'));
        if (c.encoding == CsvEncoding::Utf8) {
            EXPECT_EQ(replaced, 0u);
        } else {
            EXPECT_EQ(replaced, questionMarks);
            EXPECT_GT(questionMarks, 1000u);
        }
    }
}

// Long lines: a part encoded beside another ends early, its bytes bounded,
// and the next part starts where it ended.
TEST(CsvExport, APartOfLongLinesEndsEarlyAndTheNextGoesOnFromThere) {
    TallyTable table;
    const int rows = 100000;
    table.SetRowCount(rows);
    std::string expected;
    for (int r = 0; r < rows; ++r) {
        const std::string line = std::string(r % 3 ? 60 : 70, 'x') + char('0' + r % 10);
        table.SetCell(r, 0, Text(line.begin(), line.end()));
        expected += line + "\r\n";
    }
    std::string streamed;
    EXPECT_TRUE(WriteCsv(table, CsvEncoding::Cp932, FormulaGuard::Off, [&](std::string_view bytes) {
        streamed.append(bytes);
        return true;
    }));
    EXPECT_TRUE(streamed == expected);
}

// At the first block or at a later one, while the other thread may be
// encoding the next part: nothing more goes to the sink, and the count of
// replaced characters is read once that thread is done (each row has one).
TEST(CsvExport, StreamingStopsWhenTheSinkRefuses) {
    TallyTable table;
    const int rows = 100000;  // parts are encoded side by side
    table.SetRowCount(rows);
    for (int r = 0; r < rows; ++r) table.SetCell(r, 0, u"a row of some length to fill blocks \U0001F600");
    for (const int refused : {1, 3, 20}) {
        int blocks = 0;
        std::size_t replaced = 0;
        EXPECT_FALSE(WriteCsv(
            table, CsvEncoding::Cp932, FormulaGuard::Off,
            [&](std::string_view) { return ++blocks < refused; }, &replaced));
        EXPECT_EQ(blocks, refused);
        EXPECT_GT(replaced, 0u);
        EXPECT_LE(replaced, static_cast<std::size_t>(rows));
    }
}

class CsvFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillmere-csv-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(CsvFile, ReplacesTheWholeOldContent) {
    const fs::path file = dir_ / "out.csv";
    std::ofstream(file) << "a much longer old content than the new one\r\n";
    SaveCsvFile(OneRow({u"x", u"y"}), file.string(), Language::Japanese, CsvEncoding::Cp932);
    EXPECT_EQ(test::ReadFileBytes(file), "x,y\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(CsvFile, AnswersHowManyCharactersBecameQuestionMarks) {
    const fs::path file = dir_ / "out.csv";
    const TallyTable table = OneRow({u"\U00020BB7田", u"Zo\u00EB", u"what?"});
    EXPECT_EQ(SaveCsvFile(table, file, Language::Japanese, CsvEncoding::SystemCodePage), 2u);
    EXPECT_EQ(test::ReadFileBytes(file), "?\x93\x63,Zo?,what?\r\n");  // 田 is 93 63
    EXPECT_EQ(SaveCsvFile(table, file, Language::Japanese, CsvEncoding::Utf8), 0u);
    EXPECT_EQ(test::ReadFileBytes(file), "\xEF\xBB\xBF\xF0\xA0\xAE\xB7\xE7\x94\xB0,Zo\xC3\xAB,what?\r\n");
}

// The message names the full path once and says why in the language asked
// for; a file in the way keeps its content.
TEST_F(CsvFile, FailureNamesThePathAndWhyAndLeavesTheOldFileIntact) {
    const fs::path blocker = dir_ / "not-a-folder";
    std::ofstream(blocker) << "old";
    const struct {
        fs::path Target;
        std::string Japanese;
        std::string English;
    } cases[] = {
        {blocker / "out.csv", "フォルダーがありません", "its folder does not exist"},
        {dir_ / "missing" / "out.csv", "フォルダーがありません", "its folder does not exist"},
        {dir_, "フォルダーです", "it is a folder"},
    };
    for (const auto& c : cases) {
        for (const Language language : {Language::Japanese, Language::English}) {
            try {
                SaveCsvFile(OneRow({u"x"}), c.Target.string(), language, CsvEncoding::Cp932);
                ADD_FAILURE() << "saving to " << c.Target << " succeeded";
            } catch (const NotSaved& e) {
                EXPECT_EQ(std::string(e.what()),
                          language == Language::Japanese
                              ? "ファイル " + c.Target.string() + " を作成できません。" + c.Japanese
                              : "Cannot create the file " + c.Target.string() + ": " + c.English + ".");
            }
        }
    }
    EXPECT_EQ(test::ReadFileBytes(blocker), "old");
}

}  // namespace
}  // namespace quillmere
