// What AtomicFileWriter does on Windows beyond what every system shares
// (../AtomicFileWriterSharedTest.cpp): files held open by other programs,
// read-only files, devices and folders.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/FileBytes.h"
#include "platform/AtomicFileWriter.h"

namespace quillmere::platform {
namespace {

namespace fs = std::filesystem;

class AtomicFileWriterWindows : public testing::Test {
protected:
    void SetUp() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = fs::temp_directory_path() / ("quillmere-writer-windows-" + std::to_string(now));
        fs::create_directories(dir_);
        file_ = dir_ / "out.csv";
        std::ofstream(file_, std::ios::binary) << "old";
    }
    void TearDown() override {
        SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The names in the test's folder, sorted: a temporary left behind shows here.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path file_;
};

// Another program has the file open without sharing its deletion, which a
// replace needs: seen before anything is written, the old file stays whole
// and nothing is made.
TEST_F(AtomicFileWriterWindows, AFileHeldByAnotherProgramKeepsItsContent) {
    const struct {
        const char* Name;
        DWORD Share;
    } holders[] = {
        {"shares nothing", 0},
        {"shares reading", FILE_SHARE_READ},
        {"shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const auto& holder : holders) {
        const HANDLE held = CreateFileW(file_.c_str(), GENERIC_READ, holder.Share, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << holder.Name;
        {
            AtomicFileWriter writer(file_);
            writer.Write("new");
            EXPECT_FALSE(writer.Commit()) << holder.Name;
            EXPECT_NE(writer.Reason(), "") << holder.Name;
        }
        CloseHandle(held);
        EXPECT_EQ(test::ReadFileBytes(file_), "old") << holder.Name;
        EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"}) << holder.Name;
    }
    // Once the file is free again it is replaced.
    AtomicFileWriter writer(file_);
    EXPECT_TRUE(writer.Write("new") && writer.Commit()) << writer.Reason();
    EXPECT_EQ(test::ReadFileBytes(file_), "new");
}

// A program that opens the file while it is being written makes the replace
// itself fail: the old file stays whole and the temporary is removed. (Wine's
// ReplaceFileW leaves a backup of its own, "rf*.tmp", which Windows does not
// make; only the writer's own temporary is looked for.)
TEST_F(AtomicFileWriterWindows, AReplaceThatFailsKeepsTheOldFile) {
    AtomicFileWriter writer(file_);
    ASSERT_TRUE(writer.Write("new content")) << writer.Reason();
    const HANDLE held = CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(writer.Commit());
    EXPECT_NE(writer.Reason(), "");
    CloseHandle(held);
    EXPECT_EQ(test::ReadFileBytes(file_), "old");
    for (const std::string& name : Names()) EXPECT_FALSE(name.starts_with(".quillmere-")) << name;
}

TEST_F(AtomicFileWriterWindows, AReadOnlyFileIsNotReplaced) {
    ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY));
    AtomicFileWriter writer(file_);
    EXPECT_FALSE(writer.Write("new"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_NE(writer.Reason(), "");
    EXPECT_EQ(test::ReadFileBytes(file_), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
}

// A replaced file keeps its attributes, as a file saved over in Explorer does.
TEST_F(AtomicFileWriterWindows, AReplacedFileKeepsItsAttributes) {
    ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_HIDDEN));
    AtomicFileWriter writer(file_);
    EXPECT_TRUE(writer.Write("new") && writer.Commit()) << writer.Reason();
    EXPECT_EQ(test::ReadFileBytes(file_), "new");
    EXPECT_NE(GetFileAttributesW(file_.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(AtomicFileWriterWindows, TheNullDeviceIsWrittenInPlace) {
    AtomicFileWriter writer(L"NUL");
    EXPECT_TRUE(writer.Write(std::string(100'000, 'x'))) << writer.Reason();
    EXPECT_TRUE(writer.Commit()) << writer.Reason();
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
}

TEST_F(AtomicFileWriterWindows, AFolderIsRefused) {
    const fs::path folder = dir_ / "folder";
    fs::create_directories(folder);
    AtomicFileWriter writer(folder);
    EXPECT_FALSE(writer.Write("x"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_NE(writer.Reason(), "");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "out.csv"}));
}

}  // namespace
}  // namespace quillmere::platform
