// tally's outputs beside the CSV: the workbook (-o FILE.xlsx, --format), and
// the count of characters CP932 lacked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "TallyCommand.h"
#include "TallyRun.h"
#include "core/table/TallyTable.h"
#include "fixtures/FileBytes.h"
#include "fixtures/TextWorkbook.h"
#include "unicode/Utf8.h"
#include "workbook/CPfExcel.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

using test::Tally;
using test::TallyRun;

// A roster whose texts a spreadsheet would misread, and a responses export
// ("ID" in A1: the key in column D, the answers from F) answering for two
// of its members.
struct Workbooks {
    std::string Roster = test::WriteXlsx("export-roster.xlsx", {{"名簿",
                                                                 {{"番号", "氏名", "メモ"},
                                                                  {"00123", "𠮷田 Zoë", "=1+1"},
                                                                  {"1234567890123456", "two\nlines", "1-2"},
                                                                  {"00124", "😀", "@x"},
                                                                  {"S4", "佐藤", ""}}}});
    std::string Forms =
        test::WriteXlsx("export-forms.xlsx", {{"Form1",
                                               {{"ID", "開始", "完了", "メール", "名前", "Q1"},
                                                {"1", "", "", "00123", "", "+81 90"},
                                                {"2", "", "", "S4", "", "はい"}}}});
};

// Every cell of the sheet, from A1 to the used range's end.
std::vector<TextList> SheetCells(const fs::path& file, std::u16string_view sheet) {
    workbook::CPfExcel reader;
    EXPECT_TRUE(reader.Open(file)) << reader.ErrorMessage;
    if (!sheet.empty()) {
        EXPECT_TRUE(reader.SelectSheet(Text(sheet))) << Utf8FromUtf16(sheet);
    }
    std::vector<TextList> rows;
    for (int row = 1; row < reader.GetFirstRow() + reader.GetRowCount(); ++row) {
        TextList cells;
        for (int col = 1; col < reader.GetFirstCol() + reader.GetColCount(); ++col)
            cells.push_back(reader.ReadCell(row, col));
        rows.push_back(cells);
    }
    return rows;
}

class TallyExport : public testing::Test {
protected:
    test::FreshFolder folder_{"quillmere-tally-export-"};
    std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }
    Workbooks books_;
};

// The workbook holds what the UTF-8 CSV holds, cell for cell, each as the
// text it is: the leading zeros, the sixteen digits, "=1+1" and the line
// break, and the heading row.
TEST_F(TallyExport, WorkbookHoldsTheTableAsTheCsvDoes) {
    for (const bool pending : {false, true}) {
        std::vector<std::string> options =
            pending ? std::vector<std::string>{"--pending"} : std::vector<std::string>{};
        std::vector<std::string> xlsxArgs = options, csvArgs = options;
        xlsxArgs.insert(xlsxArgs.end(), {"-q", "-o", Path("tally.xlsx"), books_.Roster, books_.Forms});
        csvArgs.insert(csvArgs.end(),
                       {"--encoding", "utf-8", "-o", Path("tally.csv"), books_.Roster, books_.Forms});
        const TallyRun xlsx = Tally(xlsxArgs);
        ASSERT_EQ(xlsx.Status, 0) << xlsx.Err;
        EXPECT_EQ(xlsx.Out, "");
        EXPECT_EQ(xlsx.Err, "");  // no count of replaced characters: a workbook keeps them
        ASSERT_EQ(Tally(csvArgs).Status, 0);

        const std::vector<TextList> cells = SheetCells(Path("tally.xlsx"), pending ? u"未回答のみ" : u"全員");
        EXPECT_EQ(cells, SheetCells(Path("tally.csv"), u""));
        ASSERT_EQ(cells.size(), pending ? 3u : 5u);
        EXPECT_EQ(cells[0], (TextList{u"回答", u"番号", u"氏名", u"メモ", u"Q1"}));
        EXPECT_EQ(cells[pending ? 1 : 2], (TextList{u"", u"1234567890123456", u"two\nlines", u"1-2", u""}));
        if (!pending) {
            EXPECT_EQ(cells[1], (TextList{u"1", u"00123", u"𠮷田 Zoë", u"=1+1", u"+81 90"}));
        }
    }
}

TEST_F(TallyExport, FormatOptionOverridesTheName) {
    const TallyRun xlsx = Tally({"--format", "xlsx", "-o", Path("tally.dat"), books_.Roster});
    ASSERT_EQ(xlsx.Status, 0) << xlsx.Err;
    EXPECT_EQ(test::ReadFileBytes(Path("tally.dat")).substr(0, 2), "PK");
    const TallyRun unmatched =
        Tally({"--unmatched", "-o", Path("unmatched.XLSX"), books_.Roster, books_.Forms, books_.Forms});
    ASSERT_EQ(unmatched.Status, 0) << unmatched.Err;
    EXPECT_EQ(SheetCells(Path("unmatched.XLSX"), u"未照合").front(),
              (TextList{u"ファイル", u"行", u"キー", u"候補"}));

    const TallyRun csv =
        Tally({"--format", "csv", "--encoding", "utf-8", "-o", Path("tally.xlsx"), books_.Roster});
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    EXPECT_EQ(test::ReadFileBytes(Path("tally.xlsx")).substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(TallyExport, WorkbookOptionsThatDoNotFitAreUsageErrors) {
    const std::vector<std::string> cases[] = {
        {"--format", "xlsx", books_.Roster},  // a workbook needs a file
        {"--format", "pdf", "-o", Path("x.pdf"), books_.Roster},
        {"--format"},
        {"--ids", "-o", Path("ids.xlsx"), books_.Roster},
        {"--encoding", "utf-8", "-o", Path("x.xlsx"), books_.Roster},
        {"--escape-formulas", "--format", "xlsx", "-o", Path("x"), books_.Roster},
    };
    for (const auto& args : cases) {
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 2) << run.Err;
        EXPECT_NE(run.Err.find("usage: quillmere-cli tally"), std::string::npos) << run.Err;
    }
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

// A file that cannot be written is named once, with why in the user's
// language, and nothing is left behind: a workbook cannot be streamed, so a
// FIFO (with no reader, which an open would wait for) and a device are
// refused; a folder takes neither a CSV nor the ids.
TEST_F(TallyExport, FileNotWrittenIsNamedOnceWithWhy) {
    ASSERT_EQ(mkfifo(Path("pipe.xlsx").c_str(), 0600), 0);
    fs::create_directory(Path("folder.csv"));
    const std::string stream =
        "この形式はパイプやデバイスには書き込めません。通常のファイルを指定してください";
    const struct {
        std::vector<std::string> Args;
        std::string Target;
        std::string Japanese;
        std::string English;
    } cases[] = {
        {{"--format", "xlsx"}, Path("pipe.xlsx"), stream, "this format cannot go to a pipe or a device"},
        {{"--format", "xlsx"}, "/dev/null", stream, "this format cannot go to a pipe or a device"},
        {{}, Path("folder.csv"), "フォルダーです", "it is a folder"},
        {{"--ids"}, Path("folder.csv"), "フォルダーです", "it is a folder"},
        {{}, Path("missing/t.csv"), "フォルダーがありません", "its folder does not exist"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {"-o", c.Target, books_.Roster});
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 1) << c.Target;
        EXPECT_EQ(run.Err,
                  "quillmere-cli tally: ファイル " + c.Target + " を作成できません。" + c.Japanese + "\n");
        std::ostringstream out, err;
        EXPECT_EQ(RunTallyWithLocale(args, {}, Language::English, out, err), 1);
        EXPECT_EQ(
            err.str().rfind("quillmere-cli tally: Cannot create the file " + c.Target + ": " + c.English, 0),
            0u)
            << err.str();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::is_empty(Path("folder.csv")));
}

// The CSV is written as ever, "?" for each character CP932 lacks, and
// standard error says how many there were.
TEST_F(TallyExport, Cp932CountsTheCharactersItReplaced) {
    const std::string note = "quillmere-cli tally: 3 文字をシフトJISで表せないため「?」に置き換えました。";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-q", books_.Roster},
          std::vector<std::string>{"-q", "-o", Path("t.csv"), books_.Roster}}) {
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err.rfind(note, 0), 0u) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
    }
    EXPECT_NE(test::ReadFileBytes(Path("t.csv")).find("?\x93\x63 Zo?"), std::string::npos);  // 田 is 93 63
    EXPECT_EQ(Tally({"-q", "--encoding", "utf-8", books_.Roster}).Err, "");
    const std::string plain =
        test::WriteXlsx("export-plain.xlsx", {{"名簿", {{"番号", "氏名"}, {"1", "佐藤?"}}}});
    EXPECT_EQ(Tally({"-q", plain}).Err, "");
}

}  // namespace
}  // namespace quillmere
