#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TallyCommand.h"
#include "TallyRun.h"
#include "fixtures/TextWorkbook.h"

namespace quillmere {
namespace {

const std::string kExamples = QUILLMERE_EXAMPLES_DIR;
const std::string kRoster = kExamples + "/roster.xlsx";
const std::string kForms = kExamples + "/forms.xlsx";

using test::Tally;
using test::TallyRun;

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("quillmere-tally-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The all-members table of the examples: "ID" in A1 puts the key (the
// address) in D and four answer columns from F, the last one empty.
const char* const kExampleCsv =
    "\xEF\xBB\xBF"
    "回答,メール,クラス,出席番号,学生氏名,参加しますか,人数,連絡事項,\r\n"
    "1,s2401@example.ed.jp,2年B組,1,\"青木 葵\",はい,1,駐車場を使います,\r\n"
    "1,s2402@example.ed.jp,2年B組,2,\"石川 蓮\",いいえ,0,,\r\n"
    "1,s2403@example.ed.jp,2年B組,3,\"上田 陽菜\",はい,2,,\r\n"
    "1,s2404@example.ed.jp,2年B組,4,\"江藤 湊\",はい,3,,\r\n"
    ",s2405@example.ed.jp,2年B組,5,\"大野 結衣\",,,,\r\n"
    ",s2406@example.ed.jp,2年B組,6,\"加藤 悠真\",,,,\r\n"
    "2,s2407@example.ed.jp,2年B組,7,\"木村 芽依\",はい,1,予定が変わりました,\r\n"
    ",s2408@example.ed.jp,2年B組,8,\"小林 大和\",,,,\r\n"
    "1,s2409@example.ed.jp,2年B組,9,\"佐藤 さくら\",はい,1,遅れて行きます,\r\n"
    ",s2410@example.ed.jp,2年B組,10,\"鈴木 颯\",,,,\r\n";

TEST(TallyCommand, WritesTheAllMembersTableAsTheSaveCommandDoes) {
    const TallyRun run = Tally({"--encoding", "utf-8", kRoster, kForms});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, kExampleCsv);
    EXPECT_EQ(run.Err, "回答済み 6 / 10 人（60.0%）・未照合 1 件\n");
}

TEST(TallyCommand, PendingTableAndFurtherWorkbooksAdded) {
    const TallyRun pending = Tally({"--pending", "--encoding", "utf-8", kRoster, kForms});
    EXPECT_EQ(pending.Status, 0);
    EXPECT_EQ(pending.Out,
              "\xEF\xBB\xBF"
              "回答,メール,クラス,出席番号,学生氏名,参加しますか,人数,連絡事項,\r\n"
              ",s2405@example.ed.jp,2年B組,5,\"大野 結衣\",,,,\r\n"
              ",s2406@example.ed.jp,2年B組,6,\"加藤 悠真\",,,,\r\n"
              ",s2408@example.ed.jp,2年B組,8,\"小林 大和\",,,,\r\n"
              ",s2410@example.ed.jp,2年B組,10,\"鈴木 颯\",,,,\r\n");

    // A second workbook is added to the first: the question the window would
    // ask goes to standard error with the answer taken.
    const TallyRun twice = Tally({"--encoding", "utf-8", kRoster, kForms, kForms});
    EXPECT_EQ(twice.Status, 0);
    EXPECT_EQ(twice.Err, "既にあるデータに追加しますか？ (はい)\n回答済み 6 / 10 人（60.0%）・未照合 2 件\n");
    EXPECT_NE(twice.Out.find("\r\n4,s2407@example.ed.jp,"), std::string::npos);
}

TEST(TallyCommand, WritesCp932ToAFile) {
    const std::string path = TempPath("out.csv");
    std::filesystem::remove(path);
    const TallyRun run = Tally({"-o", path, kRoster, kForms});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadBytes(path).substr(0, 6), "\x89\xf1\x93\x9a,\x83");  // "回答," then メ in Shift-JIS
    std::filesystem::remove(path);
}

// /dev/null receives the CSV and stays the device. As root, a node of the
// same device in the temporary folder goes first, so that a fault shows
// there before it could replace the machine's /dev/null.
TEST(TallyCommand, OutputToDevNullKeepsTheDevice) {
    std::vector<std::string> targets;
    const std::string ownNull = TempPath("null");
    if (geteuid() == 0) {
        std::filesystem::remove(ownNull);
        ASSERT_EQ(mknod(ownNull.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        targets.push_back(ownNull);
    }
    targets.push_back("/dev/null");
    for (const std::string& target : targets) {
        const TallyRun run = Tally({"-o", target, kRoster, kForms});
        ASSERT_EQ(run.Status, 0) << run.Err;
        struct stat info {};
        ASSERT_EQ(lstat(target.c_str(), &info), 0);
        ASSERT_TRUE(S_ISCHR(info.st_mode)) << target;
        EXPECT_EQ(info.st_rdev, makedev(1, 3)) << target;
    }
    std::filesystem::remove(ownNull);
}

// Writing there would replace a workbook with CSV text: refused before any
// workbook is read (the missing one at the end is never reached), also
// through a symbolic link or a second hard link, and the files stay.
TEST(TallyCommand, OutputThatIsAWorkbookReadIsRefusedBeforeReading) {
    const std::string roster = TempPath("roster.xlsx");
    const std::string forms = TempPath("forms.xlsx");
    const std::string symbolicLink = TempPath("link.csv");
    const std::string hardLink = TempPath("hard.csv");
    for (const std::string& path : {roster, forms, symbolicLink, hardLink}) std::filesystem::remove(path);
    std::filesystem::copy_file(kRoster, roster);
    std::filesystem::copy_file(kForms, forms);
    std::filesystem::create_symlink(roster, symbolicLink);
    std::filesystem::create_hard_link(roster, hardLink);
    const std::string missing = TempPath("missing.xlsx");

    const struct {
        std::string output;
        std::string input;
    } cases[] = {{roster, roster}, {symbolicLink, roster}, {hardLink, roster}, {forms, forms}};
    for (const auto& c : cases) {
        const TallyRun run = Tally({"-o", c.output, roster, forms, missing});
        EXPECT_EQ(run.Status, 2) << c.output;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("quillmere-cli tally: " + c.output + ": the output is the same file as " +
                                    c.input + "; nothing was read or written\n",
                                0),
                  0u)
            << run.Err;
    }
    EXPECT_EQ(ReadBytes(roster), ReadBytes(kRoster));
    EXPECT_EQ(ReadBytes(forms), ReadBytes(kForms));
    for (const std::string& path : {roster, forms, symbolicLink, hardLink}) std::filesystem::remove(path);
}

TEST(TallyCommand, EscapeFormulasGuardsOnlyWhenAsked) {
    const std::string roster =
        test::WriteXlsx("formulas.xlsx", {{"Sheet1", {{"id", "メモ"}, {"=1+1", "-5"}, {"@x", "+cmd"}}}});
    EXPECT_EQ(Tally({"--encoding", "utf-8", roster}).Out,
              "\xEF\xBB\xBF"
              "回答,id,メモ\r\n,=1+1,-5\r\n,@x,+cmd\r\n");
    EXPECT_EQ(Tally({"--escape-formulas", "--encoding", "utf-8", roster}).Out,
              "\xEF\xBB\xBF"
              "回答,id,メモ\r\n,'=1+1,-5\r\n,'@x,'+cmd\r\n");
}

// A refused name or a workbook that does not open is an error naming the
// file; nothing is written, also not to -o FILE.
TEST(TallyCommand, FilesThatCannotBeReadAreErrors) {
    const std::string notWorkbook = TempPath("not-a-workbook.xlsx");
    std::ofstream(notWorkbook) << "id,name\n";
    const std::string output = TempPath("never.csv");
    std::filesystem::remove(output);
    const struct {
        std::vector<std::string> args;
        std::string file;
        std::string message;
    } cases[] = {
        {{"-o", output, kExamples + "/roster.ods"},
         kExamples + "/roster.ods",
         "Excelファイルを指定してください。\n"},
        {{"-o", output, kRoster, kExamples + "/forms.xlsm"},
         kExamples + "/forms.xlsm",
         "Excelファイルを指定してください。\n"},
        // Any case is taken: this one is not there.
        {{"-o", output, kRoster, kExamples + "/forms.XLSX"}, kExamples + "/forms.XLSX", ""},
        {{"-o", output, kExamples + "/missing.xlsx", kForms}, kExamples + "/missing.xlsx", ""},
        {{"-o", output, kRoster, notWorkbook}, notWorkbook, ""},
    };
    for (const auto& c : cases) {
        const TallyRun run = Tally(c.args);
        EXPECT_EQ(run.Status, 1) << c.file;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind(c.message, 0), 0u) << run.Err;
        const std::string errorLine = run.Err.substr(c.message.size());
        EXPECT_EQ(errorLine.rfind("quillmere-cli tally: " + c.file + ": ", 0), 0u) << run.Err;
        EXPECT_GT(errorLine.size(), ("quillmere-cli tally: " + c.file + ": \n").size()) << run.Err;
        EXPECT_FALSE(std::filesystem::exists(output)) << c.file;
    }
    std::filesystem::remove(notWorkbook);
}

TEST(TallyCommand, UsageErrors) {
    const std::vector<std::string> cases[] = {
        {},
        {"--encoding", "latin1", kRoster},
        {"--verbose", kRoster},
        {kRoster, "-o"},
        {"--pending"},
        {"--key-column", "B", kRoster, kForms},  // only with --any-layout
        {"--any-layout", "--key-column", "", kRoster, kForms},
        {"--any-layout", kRoster, "--key-column"},
        {"--unmatched", "--ids", kRoster},
        {"--unmatched", "--pending", kRoster},
        {"--ids", "--encoding", "utf-8", kRoster},  // ids are UTF-8 always
        // A column that is not in the table, by letters or heading.
        {"--any-layout", "--key-column", "Q", kRoster, kForms},
        {"--any-layout", "--key-column", "連絡", kRoster, kForms},
    };
    for (const auto& args : cases) {
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("usage: quillmere-cli tally"), std::string::npos) << run.Err;
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The one address of the examples that is on no roster, listed by the file
// name as given, through the table's CSV writer: quoted where the table's
// fields would be, in either encoding.
TEST(TallyCommand, UnmatchedListsTheResponsesThatCountedForNobody) {
    const std::string forms = TempPath("forms, copy.xlsx");
    std::filesystem::copy_file(kForms, forms, std::filesystem::copy_options::overwrite_existing);
    const TallyRun run = Tally({"--unmatched", "--encoding", "utf-8", kRoster, kForms, forms});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "\xEF\xBB\xBF"
              "ファイル,行,キー,候補\r\n" +
                  kForms + ",9,guest@example.com,\r\n\"" + forms + "\",9,guest@example.com,\r\n");

    const TallyRun cp932 = Tally({"--unmatched", kRoster, kForms});
    EXPECT_EQ(cp932.Out.substr(0, 9),
              "\x83t\x83@\x83"
              "C\x83\x8B,");  // ファイル, in Shift-JIS
    std::filesystem::remove(forms);
}

// What the window's status line says goes to standard error: ids that several
// roster rows share, and a merge in which no response matched anybody. The
// tally goes on and succeeds.
TEST(TallyCommand, DuplicateIdsAndAMergeThatMatchedNobodyAreSaid) {
    const std::string roster = test::WriteXlsx(
        "dup-roster.xlsx", {{"Sheet1", {{"id", "氏名"}, {"S1", "a"}, {"S2", "b"}, {"S1", "c"}}}});
    const std::string nobody = test::WriteXlsx(
        "nobody.xlsx", {{"Form1", {{"開始", "完了", "番号", "名前", "Q1"}, {"", "", "X9", "", "x"}}}});
    const TallyRun run = Tally({"--ids", "--pending", "-q", roster, nobody, kForms});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err,
              "重複ID 1 件: 同じIDの2行目以降には回答が入りません。\n"
              "一致する回答がありませんでした（未照合 1 件）\n"
              "一致する回答がありませんでした（未照合 8 件）\n");
    EXPECT_EQ(run.Out, "S1\nS2\nS1\n");
}

// Only the ids, one a line in UTF-8 with LF, of either table, to out or a file.
TEST(TallyCommand, IdsWritesOneIdPerLine) {
    const std::string pendingIds =
        "s2405@example.ed.jp\ns2406@example.ed.jp\ns2408@example.ed.jp\ns2410@example.ed.jp\n";
    const TallyRun pending = Tally({"--ids", "--pending", "-q", kRoster, kForms});
    EXPECT_EQ(pending.Status, 0) << pending.Err;
    EXPECT_EQ(pending.Out, pendingIds);
    EXPECT_EQ(pending.Err, "");

    const TallyRun all = Tally({"--ids", kRoster});
    EXPECT_EQ(std::count(all.Out.begin(), all.Out.end(), '\n'), 10);
    EXPECT_EQ(all.Out.rfind("s2401@example.ed.jp\n", 0), 0u);

    const std::string path = TempPath("ids.txt");
    EXPECT_EQ(Tally({"--ids", "--pending", "-o", path, kRoster, kForms}).Status, 0);
    EXPECT_EQ(ReadFile(path), pendingIds);
    std::filesystem::remove(path);
}

// A roster from CSV gives the same table as the workbook it was made from.
TEST(TallyCommand, ReadsARosterFromCsv) {
    // The roster's own rows: the tally of no responses, without its count column.
    const TallyRun table = Tally({"--encoding", "utf-8", kRoster});
    std::istringstream lines(table.Out.substr(3));
    std::string csv, line;
    while (std::getline(lines, line)) csv += line.substr(line.find(',') + 1) + "\n";
    const std::string roster = TempPath("roster.csv");
    std::ofstream(roster, std::ios::binary) << csv;

    const TallyRun run = Tally({"--encoding", "utf-8", roster, kForms});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, kExampleCsv);
    std::filesystem::remove(roster);
}

// Another service's export: the key column found by matching (or named),
// the choice on standard error, the other columns as answers.
TEST(TallyCommand, AnyLayoutFindsOrTakesTheKeyColumn) {
    const std::string responses = TempPath("other-service.csv");
    std::ofstream(responses, std::ios::binary) << "タイムスタンプ,メールアドレス,参加しますか\r\n"
                                                  "2024/04/01 9:00,s2403@example.ed.jp,はい\r\n"
                                                  "2024/04/01 9:10,S2405@example.ed.jp,いいえ\r\n";
    const TallyRun run = Tally({"--any-layout", "--pending", "--encoding", "utf-8", kRoster, responses});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err,
              "キーの列: B「メールアドレス」 名簿のIDと一致 1 件\n"
              "回答済み 1 / 10 人（10.0%）・未照合 1 件\n");
    EXPECT_EQ(
        run.Out.substr(0, 120).find("回答,メール,クラス,出席番号,学生氏名,タイムスタンプ,参加しますか\r\n"),
        3u);
    EXPECT_EQ(run.Out.find("s2403@"), std::string::npos);

    const TallyRun unmatched =
        Tally({"--any-layout", "--unmatched", "--encoding", "utf-8", kRoster, responses});
    EXPECT_EQ(unmatched.Out,
              "\xEF\xBB\xBF"
              "ファイル,行,キー,候補\r\n" +
                  responses + ",3,S2405@example.ed.jp,s2405@example.ed.jp\r\n");

    // Named by heading: the timestamps match nobody, so nobody has answered,
    // and it is the column named that is said to match nobody.
    const TallyRun named =
        Tally({"--any-layout", "--key-column", "タイムスタンプ", "--ids", "--pending", kRoster, responses});
    EXPECT_EQ(named.Status, 0) << named.Err;
    EXPECT_EQ(named.Err,
              "キーの列: A「タイムスタンプ」 名簿のIDと一致 0 件 (--key-column)\n"
              "指定したキーの列の値は名簿のどのIDとも一致しませんでした（未照合 2 件）\n"
              "回答済み 0 / 10 人（0.0%）・未照合 2 件\n");
    EXPECT_EQ(std::count(named.Out.begin(), named.Out.end(), '\n'), 10);

    // No column matches: said, and an error.
    const std::string nobody = TempPath("nobody.tsv");
    std::ofstream(nobody, std::ios::binary) << "メール\tQ1\nnobody@example.jp\tx\n";
    const TallyRun none = Tally({"--any-layout", kRoster, nobody});
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "");
    EXPECT_EQ(none.Err,
              "名簿のIDと一致する列がありません。\nquillmere-cli tally: " + nobody + ": not merged\n");
    std::filesystem::remove(nobody);
    std::filesystem::remove(responses);
}

// A roster whose used range reaches XFD1048576 through one far-away cell is
// read and merged as its few cells, and its CSV of 17 billion fields is
// refused with its size before anything is written: to standard output or
// to a file, which keeps what it held. The ids, one line per member, are
// written all the same.
TEST(TallyCommand, FarAwayCellIsReadButItsCsvRefused) {
    test::FixtureSheet sheet{"Sheet1", {{"id"}, {"S01"}}};
    sheet.Placed.push_back({1048576, 16384, "far"});
    const std::string roster = test::WriteXlsx("far-roster.xlsx", {sheet});
    const std::string output = TempPath("far.csv");
    { std::ofstream(output) << "old"; }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{roster, kForms}, {"-o", output, roster, kForms}}) {
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("表は 1,048,576 行 × 16,389 列、17,185,112,064 個の欄があり"),
                  std::string::npos)
            << run.Err;
    }
    EXPECT_EQ(ReadBytes(output), "old");

    const TallyRun ids = Tally({"--ids", roster});
    EXPECT_EQ(ids.Status, 0) << ids.Err;
    EXPECT_EQ(ids.Out.size(), std::string("S01\n").size() + 1048574);  // the other members have no id
    EXPECT_EQ(ids.Out.substr(0, 4), "S01\n");
    std::filesystem::remove(output);
}

}  // namespace
}  // namespace quillmere
