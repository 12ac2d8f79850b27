#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TallyCommand.h"

namespace quillmere {
namespace {

const std::string kExamples = QUILLMERE_EXAMPLES_DIR;
const std::string kRoster = kExamples + "/roster.xlsx";
const std::string kForms = kExamples + "/forms.xlsx";

struct TallyRun {
    int Status;
    std::string Out;
    std::string Err;
};

TallyRun Tally(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunTallyWithLocale(args, {}, out, err);
    return {status, out.str(), err.str()};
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
    EXPECT_EQ(run.Err, "");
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
    EXPECT_EQ(twice.Err, "既にあるデータに追加しますか？ (はい)\n");
    EXPECT_NE(twice.Out.find("\r\n4,s2407@example.ed.jp,"), std::string::npos);
}

TEST(TallyCommand, WritesCp932ToAFile) {
    const std::string path = TempPath("out.csv");
    std::filesystem::remove(path);
    const TallyRun run = Tally({"-o", path, kRoster, kForms});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 6), "\x89\xf1\x93\x9a,\x83");  // "回答," then メ in Shift-JIS
    std::filesystem::remove(path);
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
        {{"-o", output, kRoster, kExamples + "/forms.XLSX"},
         kExamples + "/forms.XLSX",
         "Excelファイルを指定してください。\n"},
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
        {}, {"--encoding", "latin1", kRoster}, {"--verbose", kRoster}, {kRoster, "-o"}, {"--pending"},
    };
    for (const auto& args : cases) {
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("usage: quillmere-cli tally"), std::string::npos) << run.Err;
    }
}

}  // namespace
}  // namespace quillmere
