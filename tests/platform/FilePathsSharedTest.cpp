// Paths the platform layer opens, compares and shows, the same way on every
// system. Compiled into the Linux tests and into the Windows tests that run
// under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/FileBytes.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileOpening.h"
#include "platform/PathText.h"
#include "platform/SameFile.h"

namespace quillmere::platform {
namespace {

namespace fs = std::filesystem;

// Names in letters no 8-bit code page holds all of, and a path longer than
// Windows' old limit of 260 characters, as (folder, file) under a test folder.
struct NamedCase {
    // Also becomes part of the file's content, so reading back another case's file would show.
    const char* What;
    fs::path Folder;
    fs::path File;
};

std::vector<NamedCase> Cases() {
    // Grows by one folder of 60 letters at a time: 60, 121, 182, 243, 304. It stops at five
    // folders, so the whole path is long while each name stays short.
    fs::path deep;
    while (deep.native().size() < 300) deep /= std::string(60, 'd');
    return {
        {"Korean letters", fs::path(u8"설문 응답"), fs::path(u8"학생 명단.xlsx")},
        {"emoji beyond the BMP", fs::path(u8"📋 集計"), fs::path(u8"回答🙂.csv")},
        {"Japanese", fs::path(u8"名簿（２０２６年度）"), fs::path(u8"ﾃﾞｰﾀ・①〜⑳.xls")},
        {"a long path", deep, fs::path(std::string(40, 'f') + ".csv")},
    };
}

// Returns a marker text instead of failing here; it equals no expected content, so the caller's
// comparison fails and shows the reason.
std::string ReadThroughFile(const fs::path& path) {
    std::FILE* file = OpenFileForReading(path);
    if (file == nullptr) return "(did not open)";
    std::string bytes;
    char buffer[256];
    // The last piece is usually shorter than the buffer, so only the n bytes just read are
    // appended.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

std::string ReadThroughStream(const fs::path& path) {
    // Binary mode keeps Windows from changing line ends, so the bytes compare exactly.
    std::ifstream in(SystemPath(path), std::ios::binary);
    if (!in) return "(did not open)";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class FilePathsShared : public testing::Test {
protected:
    // Must stay declared before dir_, which is initialised from it; members are set up in order of
    // declaration.
    test::FreshFolder folder_{"quillmere-paths-"};
    const fs::path& dir_ = folder_.Path();
};

TEST_F(FilePathsShared, NamesOfAnyLettersAndLongPathsOpenAndCompare) {
    for (const NamedCase& c : Cases()) {
        const fs::path folder = dir_ / c.Folder;
        const fs::path file = folder / c.File;
        fs::create_directories(folder);
        const std::string bytes = std::string("bytes of ") + c.What;
        {
            // The block ends the writer's life before the file is read back. Commit runs only if
            // Write succeeded.
            AtomicFileWriter writer(file);
            EXPECT_TRUE(writer.Write(bytes) && writer.Commit()) << c.What << ": " << writer.Reason();
        }
        EXPECT_EQ(ReadThroughFile(file), bytes) << c.What;
        EXPECT_EQ(ReadThroughStream(file), bytes) << c.What;

        EXPECT_TRUE(IsSameFile(file, file)) << c.What;
        // The same file by a detour, up from the folder and down into it again: the spelling
        // differs, so comparing the paths as text would not be enough.
        EXPECT_TRUE(IsSameFile(file, folder / ".." / folder.filename() / c.File)) << c.What;
        EXPECT_FALSE(IsSameFile(file, folder)) << c.What;
        // A path without a file is the same as no other, even beside an existing one.
        EXPECT_FALSE(IsSameFile(file, folder / "missing.csv")) << c.What;

        EXPECT_EQ(PathFromText(PathText(file)), file) << c.What;
    }
}

// The expected texts are spelled out as bytes. 🙂 needs two units in UTF-16 but must come out as
// the four bytes F0 9F 99 82.
TEST(PathText, IsUtf8OfTheName) {
    const struct {
        fs::path Path;
        const char* Text;
    } cases[] = {
        {fs::path(u8"설문/응답.csv"), "\xEC\x84\xA4\xEB\xAC\xB8/\xEC\x9D\x91\xEB\x8B\xB5.csv"},
        {fs::path(u8"回答🙂.csv"), "\xE5\x9B\x9E\xE7\xAD\x94\xF0\x9F\x99\x82.csv"},
        {fs::path("plain.xlsx"), "plain.xlsx"},
        {fs::path(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathText(c.Path), c.Text);
        // The way back must give an equal path, and the empty text the empty path.
        EXPECT_EQ(PathFromText(c.Text), c.Path) << c.Text;
    }
}

TEST(FileOpening, AMissingFileDoesNotOpen) {
    const fs::path missing = fs::temp_directory_path() / u8"quillmere-無い-file.csv";
    EXPECT_EQ(OpenFileForReading(missing), nullptr);
    // Even equal paths are not the same file when nothing exists there.
    EXPECT_FALSE(IsSameFile(missing, missing));
}

}  // namespace
}  // namespace quillmere::platform
