// What AtomicFileWriter does the same way on every system. Compiled into the
// Linux tests and into the Windows tests that run under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/FileBytes.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileOpening.h"

namespace quillmere::platform {
namespace {

namespace fs = std::filesystem;

void MakeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class AtomicFileWriterShared : public testing::Test {
protected:
    // The names in folder, sorted: a temporary left behind shows here.
    static std::vector<fs::path> Names(const fs::path& folder) {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::FreshFolder folder_{"quillmere-writer-"};
    const fs::path& dir_ = folder_.Path();
};

// The bytes come in pieces; until Commit the name keeps the old content,
// and then it holds all of the new one.
TEST_F(AtomicFileWriterShared, PiecesAppearWholeAtCommit) {
    const fs::path file = dir_ / "out.csv";
    MakeFile(file, "old content\r\n");
    std::string expected;
    {
        AtomicFileWriter writer(file);
        for (int i = 0; i < 1000; ++i) {
            const std::string line = "line " + std::to_string(i) + ",x\r\n";
            ASSERT_TRUE(writer.Write(line)) << writer.Reason();
            expected += line;
        }
        ASSERT_TRUE(writer.Write(""));
        EXPECT_EQ(test::ReadFileBytes(file), "old content\r\n");
        ASSERT_TRUE(writer.Commit()) << writer.Reason();
        EXPECT_EQ(writer.Reason(), "");
    }
    EXPECT_EQ(test::ReadFileBytes(file), expected);
    EXPECT_EQ(Names(dir_), std::vector<fs::path>{"out.csv"});
}

TEST_F(AtomicFileWriterShared, WithoutCommitNothingChanges) {
    const fs::path existing = dir_ / "existing.csv";
    const fs::path missing = dir_ / "missing.csv";
    MakeFile(existing, "old");
    for (const fs::path& target : {existing, missing}) {
        AtomicFileWriter writer(target);
        EXPECT_TRUE(writer.Write("new bytes that are never committed")) << writer.Reason();
    }
    EXPECT_EQ(test::ReadFileBytes(existing), "old");
    EXPECT_EQ(Names(dir_), std::vector<fs::path>{"existing.csv"});
}

TEST_F(AtomicFileWriterShared, AMissingFolderFailsWithAReasonAndMakesNothing) {
    AtomicFileWriter writer(dir_ / "no-such-folder" / "out.csv");
    EXPECT_NE(writer.Reason(), "");
    EXPECT_FALSE(writer.Write("x"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_NE(writer.Reason(), "");
    EXPECT_EQ(Names(dir_), std::vector<fs::path>{});
}

TEST_F(AtomicFileWriterShared, CommitTwiceFails) {
    AtomicFileWriter writer(dir_ / "out.csv");
    ASSERT_TRUE(writer.Write("x"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_FALSE(writer.Write("y"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(test::ReadFileBytes(dir_ / "out.csv"), "x");
}

// Names in letters no 8-bit code page holds all of, in folders named so
// too: made new, then replaced.
TEST_F(AtomicFileWriterShared, NonLatinNamesAreMadeAndReplaced) {
    const fs::path names[] = {
        fs::path(u8"설문 응답") / u8"학생 명단.csv",              // Korean letters
        fs::path(u8"📋 集計") / u8"回答🙂.csv",                // emoji, beyond the BMP
        fs::path(u8"名簿（２０２６年度）") / u8"ﾃﾞｰﾀ・①〜⑳.csv",  // Japanese, half-width kana
    };
    for (const fs::path& name : names) {
        const fs::path file = dir_ / name;
        fs::create_directories(file.parent_path());
        for (const std::string bytes : {"first", "second, longer"}) {
            AtomicFileWriter writer(file);
            EXPECT_TRUE(writer.Write(bytes) && writer.Commit()) << writer.Reason();
            EXPECT_EQ(test::ReadFileBytes(file), bytes);
        }
        EXPECT_EQ(Names(file.parent_path()), std::vector<fs::path>{name.filename()});
    }
}

// Longer than the 260 characters of Windows' old limit, in folders each
// shorter than a name may be.
TEST_F(AtomicFileWriterShared, ALongPathIsMadeAndReplaced) {
    fs::path folder = dir_;
    while (folder.native().size() < 300) folder /= std::string(60, 'd');
    fs::create_directories(folder);
    const fs::path file = folder / (std::string(40, 'f') + ".csv");
    ASSERT_GT(file.native().size(), 260u);
    for (const std::string bytes : {"first", "second, longer"}) {
        AtomicFileWriter writer(file);
        EXPECT_TRUE(writer.Write(bytes) && writer.Commit()) << writer.Reason();
        EXPECT_EQ(test::ReadFileBytes(SystemPath(file)), bytes);
    }
    // No listing of the folder: MinGW's std::filesystem cannot list a folder
    // this deep on Windows. The tests above check for temporaries left.
}

}  // namespace
}  // namespace quillmere::platform
