#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "TallyCommand.h"
#include "TallyRun.h"
#include "fixtures/BadInputFiles.h"
#include "fixtures/FileBytes.h"

namespace quillmere {
namespace {

const std::string kExamples = QUILLMERE_EXAMPLES_DIR;
const std::string kRoster = kExamples + "/roster.xlsx";
const std::string kForms = kExamples + "/forms.xlsx";
const std::string kBom = "\xEF\xBB\xBF";
const std::string kSummary = "回答済み 6 / 10 人（60.0%）・未照合 1 件\n";

using test::Tally;
using test::TallyRun;

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("quillmere-options-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The tally of the examples in CP932 (the default) and in UTF-8, to compare
// each spelling's output with.
struct Outputs {
    std::string Cp932 = Tally({kRoster, kForms}).Out;
    std::string Utf8 = Tally({"--encoding", "utf-8", kRoster, kForms}).Out;
};

// Every spelling of an option with a value, and of the encodings, in any case.
TEST(TallyOptions, AcceptedSpellings) {
    const Outputs expected;
    ASSERT_EQ(expected.Utf8.rfind(kBom, 0), 0u);
    ASSERT_NE(expected.Cp932, expected.Utf8);
    const struct {
        std::vector<std::string> Args;
        bool Utf8;
    } cases[] = {
        {{"--encoding=utf-8"}, true},
        {{"--encoding", "UTF-8"}, true},
        {{"--encoding=utf8"}, true},
        {{"--encoding", "Utf8"}, true},
        {{"--encoding=cp932"}, false},
        {{"--encoding", "CP932"}, false},
        {{"--encoding=shift_jis"}, false},
        {{"--encoding", "Shift_JIS"}, false},
        {{"--encoding=sjis"}, false},
        {{"--encoding", "SJIS"}, false},
        {{"--format=csv", "--encoding=UTF-8"}, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {kRoster, kForms});
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 0) << c.Args[0] << run.Err;
        EXPECT_EQ(run.Out, c.Utf8 ? expected.Utf8 : expected.Cp932) << c.Args.back();
    }

    // The output file and the key column, each way.
    const std::string path = TempPath("spelled.csv");
    for (const std::vector<std::string>& output :
         {std::vector<std::string>{"-o", path}, {"-o" + path}, {"--output=" + path}, {"--output", path}}) {
        std::filesystem::remove(path);
        std::vector<std::string> args = output;
        args.insert(args.end(), {kRoster, kForms});
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 0) << output[0] << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(test::ReadFileBytes(path), expected.Cp932) << output[0];
    }
    std::filesystem::remove(path);
    for (const char* key : {"--key-column=D", "--key-column=メール"}) {
        const TallyRun run = Tally({"--any-layout", key, "--ids", "--pending", "-q", kRoster, kForms});
        EXPECT_EQ(run.Status, 0) << key << run.Err;
        EXPECT_EQ(run.Out,
                  "s2405@example.ed.jp\ns2406@example.ed.jp\ns2408@example.ed.jp\ns2410@example.ed.jp\n")
            << key;
    }
}

// A usage error names what was wrong; an unknown encoding lists those there are.
TEST(TallyOptions, Refusals) {
    const struct {
        std::vector<std::string> Args;
        std::string Reason;
    } cases[] = {
        {{"--encoding", "latin1", kRoster},
         "unknown encoding 'latin1' (accepted: utf-8, utf8, cp932, shift_jis, sjis)"},
        {{"--encoding=", kRoster}, "unknown encoding '' (accepted: utf-8, utf8, cp932, shift_jis, sjis)"},
        {{"--format=ods", kRoster}, "unknown format 'ods' (accepted: csv, xlsx)"},
        {{"--pending=yes", kRoster}, "--pending takes no value"},
        {{kRoster, "--encoding"}, "--encoding needs a value (NAME)"},
        {{kRoster, "--output"}, "--output needs a value (FILE)"},
        {{"--verbose", kRoster}, "unknown option '--verbose'"},
        {{"--by=", kRoster}, "--by needs a column"},
    };
    for (const auto& c : cases) {
        const TallyRun run = Tally(c.Args);
        EXPECT_EQ(run.Status, 2) << c.Reason;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err,
                  "quillmere-cli tally: " + c.Reason + "\nusage: " + std::string(kTallyUsage) + "\n");
    }
}

TallyRun TallyToTerminal(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunTallyWithLocale(args, {}, Language::Japanese, out, err, true);
    return {status, out.str(), err.str()};
}

// A terminal cannot show Shift-JIS: to one the table is UTF-8 unless an
// encoding is given; a file named by -o is what it always is.
TEST(TallyOptions, Utf8ToATerminal) {
    const Outputs expected;
    EXPECT_EQ(TallyToTerminal({kRoster, kForms}).Out, expected.Utf8);
    EXPECT_EQ(TallyToTerminal({"--encoding", "sjis", kRoster, kForms}).Out, expected.Cp932);
    const std::string path = TempPath("terminal.csv");
    const TallyRun toFile = TallyToTerminal({"-o", path, kRoster, kForms});
    EXPECT_EQ(toFile.Status, 0) << toFile.Err;
    EXPECT_EQ(test::ReadFileBytes(path), expected.Cp932);
    std::filesystem::remove(path);
}

// Standard output and error of the program itself, run with its standard
// output on a pseudo-terminal (the terminal side read back) or on a pipe.
struct ProgramRun {
    std::string Out;
    int Status = -1;
};

ProgramRun RunProgram(const std::vector<std::string>& args, bool terminal) {
    int readEnd = -1, writeEnd = -1;
    if (terminal) {
        if (::openpty(&readEnd, &writeEnd, nullptr, nullptr, nullptr) != 0) return {};
        // The bytes as written: no CR added before LF.
        termios mode{};
        ::tcgetattr(writeEnd, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(writeEnd, TCSANOW, &mode);
    } else {
        int ends[2];
        if (::pipe(ends) != 0) return {};
        readEnd = ends[0];
        writeEnd = ends[1];
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(writeEnd, STDOUT_FILENO);
        // The heading in Japanese, as the outputs compared with have it.
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "ja_JP.UTF-8", 1);
        ::close(readEnd);
        ::close(writeEnd);
        std::vector<char*> argv{const_cast<char*>(QUILLMERE_CLI)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(QUILLMERE_CLI, argv.data());
        ::_exit(127);
    }
    ::close(writeEnd);
    ProgramRun run;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(readEnd, buffer, sizeof buffer);
        if (got <= 0) break;  // a closed pipe, or EIO once the terminal's last writer is gone
        run.Out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(readEnd);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(TallyOptions, TheProgramTellsATerminalFromAPipe) {
    const Outputs expected;
    const ProgramRun terminal = RunProgram({"tally", "-q", kRoster, kForms}, true);
    EXPECT_EQ(terminal.Status, 0);
    EXPECT_EQ(terminal.Out, expected.Utf8);
    const ProgramRun pipe = RunProgram({"tally", "-q", kRoster, kForms}, false);
    EXPECT_EQ(pipe.Status, 0);
    EXPECT_EQ(pipe.Out, expected.Cp932);
}

// The status line's figures close the run on standard error, in the
// language of the messages, unless -q or --quiet.
TEST(TallyOptions, SummaryOnStandardError) {
    EXPECT_EQ(Tally({kRoster, kForms}).Err, kSummary);
    EXPECT_EQ(Tally({"--ids", kRoster, kForms}).Err, kSummary);
    EXPECT_EQ(Tally({"--unmatched", kRoster, kForms, kForms}).Err,
              "既にあるデータに追加しますか？ (はい)\n回答済み 6 / 10 人（60.0%）・未照合 2 件\n");
    // Before any response there is nothing unmatched to count.
    EXPECT_EQ(Tally({kRoster}).Err, "回答済み 0 / 10 人（0.0%）\n");
    for (const char* quiet : {"-q", "--quiet"}) {
        const TallyRun run = Tally({quiet, kRoster, kForms});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "") << quiet;
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunTallyWithLocale({kRoster, kForms}, {}, Language::English, out, err), 0);
    EXPECT_EQ(err.str(), "Answered 6 / 10 (60.0%) · 1 unmatched\n");
    // A run that fails ends with its error, not with figures.
    const TallyRun failed = Tally({kRoster, "no-such-forms.xlsx"});
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Err, "quillmere-cli tally: no-such-forms.xlsx: ファイルが見つかりません\n");
}

// A roster or an export that does not open is named once, with the reason
// in the language of the messages; nothing is written.
TEST(TallyOptions, WhyAFileDidNotOpen) {
    const std::map<std::string, std::pair<std::string, std::string>> reasons{
        {"missing.xlsx", {"ファイルが見つかりません", "The file does not exist"}},
        {"folder.xlsx", {"フォルダーです", "It is a folder"}},
        {"empty.xlsx", {"空のファイルです", "The file is empty"}},
        {"text.xlsx", {"ブックではありません", "Not a workbook"}},
        {"encrypted.xlsx", {"パスワードで保護されています", "It is protected by a password"}},
        {"password.xls", {"パスワードで保護されています", "It is protected by a password"}},
        {"damaged.xlsx", {"ブックとして読み取れません (", "It does not read as a workbook ("}},
        {"locked.xlsx", {"読み取る権限がありません", "No permission to read it"}},
    };
    test::FreshFolder folder("quillmere-bad-input-");
    for (const test::BadInputFile& bad : test::WriteBadInputFiles(folder.Path())) {
        const auto& [japanese, english] = reasons.at(bad.Name);
        for (const bool asRoster : {true, false}) {
            const std::vector<std::string> args = asRoster
                                                      ? std::vector<std::string>{bad.Path.string()}
                                                      : std::vector<std::string>{kRoster, bad.Path.string()};
            for (const Language language : {Language::Japanese, Language::English}) {
                std::ostringstream out, err;
                EXPECT_EQ(RunTallyWithLocale(args, {}, language, out, err), 1) << bad.Name;
                EXPECT_EQ(out.str(), "");
                const std::string line = "quillmere-cli tally: " + bad.Path.string() + ": " +
                                         (language == Language::Japanese ? japanese : english);
                const std::string said = err.str();
                if (line.ends_with('('))
                    EXPECT_TRUE(said.starts_with(line) && said.ends_with(")\n")) << said;
                else
                    EXPECT_EQ(said, line + "\n");
            }
        }
    }
}

}  // namespace
}  // namespace quillmere
