// The command line's arguments on Windows: file names in letters of no
// code page come through whole. The test starts this program again with such
// arguments; the second run writes what it was given to a file.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/FileBytes.h"
#include "platform/AtomicFileWriter.h"
#include "platform/CommandLineArguments.h"

namespace quillmere::platform {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kOutputVariable[] = L"QUILLMERE_ARGUMENTS_TO";

TEST(CommandLineArguments, ComeInUtf8FromTheUtf16CommandLine) {
    wchar_t output[MAX_PATH] = {};
    if (GetEnvironmentVariableW(kOutputVariable, output, MAX_PATH) > 0) {  // the second run
        std::string lines;
        for (const std::string& argument : CommandLineArguments(0, nullptr)) lines += argument + "\n";
        AtomicFileWriter writer{fs::path(output)};
        ASSERT_TRUE(writer.Write(lines) && writer.Commit()) << writer.Reason();
        return;
    }

    const test::FreshFolder folder("quillmere-arguments-");
    const fs::path written = folder.Path() / "arguments.txt";
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring commandLine = L"\"" + std::wstring(self) +
                               L"\" --gtest_filter=CommandLineArguments.* 설문.xlsx \"📋 集計.csv\" "
                               L"\"C:\\名簿\\ﾃﾞｰﾀ①.xls\"";
    ASSERT_TRUE(SetEnvironmentVariableW(kOutputVariable, written.c_str()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process) != 0;
    SetEnvironmentVariableW(kOutputVariable, nullptr);
    ASSERT_TRUE(started) << GetLastError();
    WaitForSingleObject(process.hProcess, 60'000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    EXPECT_EQ(test::ReadFileBytes(written),
              "--gtest_filter=CommandLineArguments.*\n"
              "\xEC\x84\xA4\xEB\xAC\xB8.xlsx\n"                  // 설문.xlsx
              "\xF0\x9F\x93\x8B \xE9\x9B\x86\xE8\xA8\x88.csv\n"  // 📋 集計.csv
              "C:\\\xE5\x90\x8D\xE7\xB0\xBF\\\xEF\xBE\x83\xEF\xBE\x9E\xEF\xBD\xB0\xEF\xBE\x80\xE2\x91\xA0."
              "xls\n");  // C:\名簿\ﾃﾞｰﾀ①.xls
}

}  // namespace
}  // namespace quillmere::platform
