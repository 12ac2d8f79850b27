// Every real-world .xlsx of the shared corpus: it opens and every worksheet
// loads, or it fails with a message; it never crashes, hangs or runs out of
// memory. Known cells of a few files are checked as values.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "fixtures/SourceChecks.h"

// AddressSanitizer and ThreadSanitizer map their shadow memory beyond any
// address-space limit a test could set.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLMERE_SHADOW_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLMERE_SHADOW_MEMORY 1
#endif
#endif

namespace quillmere::workbook {
namespace {

using namespace test;

const std::filesystem::path kCorpus = std::filesystem::path(QUILLMERE_CORPUS_DIR) / "xlsx";

// The corpus lives beside the project, not in it; a checkout without it
// skips these tests rather than failing them.
class XlsxCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
    }
};

enum ChildResult { kRead = 0, kFailedWithMessage = 1, kFailedSilently = 2 };

// Opens the file and loads every worksheet; the exit status of the child.
int ReadWhole(const std::string& path) {
    std::string error;
    auto source = OpenWorkbookSource(path, error);
    if (!source) return error.empty() ? kFailedSilently : kFailedWithMessage;
    for (int i = 0; i < static_cast<int>(source->Sheets().size()); ++i) {
        if (!source->Sheets()[i].IsWorksheet) continue;
        SheetData sheet;
        if (!source->LoadSheet(i, sheet, error)) return error.empty() ? kFailedSilently : kFailedWithMessage;
    }
    return kRead;
}

// Reads the file in a child process under a 1 GiB address-space limit (not
// under a sanitizer, whose shadow memory needs more) and 30 seconds of
// CPU time, so that a file that would exhaust memory or hang fails the test
// instead of the machine.
int ReadInChild(const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) {
#ifndef QUILLMERE_SHADOW_MEMORY
        const rlimit memory{std::uint64_t{1} << 30, std::uint64_t{1} << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        const rlimit cpu{30, 30};
        setrlimit(RLIMIT_CPU, &cpu);
        _exit(ReadWhole(path));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

TEST_F(XlsxCorpus, EveryFileReadsOrFailsWithAMessage) {
    int files = 0, read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (entry.path().extension() != ".xlsx") continue;
        ++files;
        const int result = ReadInChild(entry.path().string());
        EXPECT_TRUE(result == kRead || result == kFailedWithMessage)
            << entry.path().filename() << ": " << (result >= 1000 ? "killed by signal " : "status ")
            << (result >= 1000 ? result - 1000 : result);
        read += result == kRead;
    }
    EXPECT_GT(files, 50);
    EXPECT_GT(read, 40);
}

// The files the manifest marks as broken, encrypted or hostile do not read.
TEST_F(XlsxCorpus, BrokenEncryptedAndHostileFilesFail) {
    for (const char* name :
         {"calamine__issue252.xlsx", "calamine__pass_protected.xlsx",
          "poi__clusterfuzz-testcase-minimized-XLSX2CSVFuzzer-5636439151607808.xlsx", "poi__invalid.xlsx",
          "poi__60320-protected.xlsx", "poi__poc-xmlbomb.xlsx", "poi__poc-shared-strings.xlsx"}) {
        EXPECT_EQ(ReadInChild((kCorpus / name).string()), kFailedWithMessage) << name;
    }
}

SheetData LoadActive(const char* file, WorkbookSource*& keep, std::unique_ptr<WorkbookSource>& owner) {
    owner = OpenOrFail((kCorpus / file).string());
    keep = owner.get();
    if (!owner) return {};
    return LoadOrFail(*owner, owner->ActiveSheet());
}

TEST_F(XlsxCorpus, KnownUsedRangesAndActiveSheets) {
    struct Case {
        const char* File;
        int Active;
        int FirstRow, FirstCol, RowCount, ColCount;
    };
    const Case cases[] = {
        {"calamine__header-row.xlsx", -1, 3, 1, 8, 4},  // A3:D10
        {"calamine__issue446.xlsx", -1, 1, 5, 6, 30},   // E1:AH6
        {"calamine__empty_sheet.xlsx", -1, 1, 1, 1, 1},
        {"poi__52425.xlsx", -1, 1, 1, 1, 1},  // only an empty row element
        {"calamine__issue127.xlsx", 7, 0, 0, 0, 0},
        {"poi__50299.xlsx", 14, 0, 0, 0, 0},
        {"poi__1_NoIden.xlsx", -1, 2, 2, 8, 5},     // B2:F9 whatever the dimension says
        {"calamine__errors.xlsx", -1, 1, 1, 7, 1},  // A1:A7, dimension A1:A20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        WorkbookSource* source = nullptr;
        std::unique_ptr<WorkbookSource> owner;
        const SheetData sheet = LoadActive(c.File, source, owner);
        if (!source) continue;
        if (c.Active >= 0) {
            EXPECT_EQ(source->ActiveSheet(), c.Active);
        }
        if (c.RowCount == 0) continue;
        EXPECT_EQ(sheet.FirstRow, c.FirstRow);
        EXPECT_EQ(sheet.FirstCol, c.FirstCol);
        EXPECT_EQ(sheet.RowCount, c.RowCount);
        EXPECT_EQ(sheet.ColCount, c.ColCount);
    }
}

TEST_F(XlsxCorpus, ChartSheetActive) {
    for (const char* file : {"poi__56557.xlsx", "poi__chart_sheet.xlsx"}) {
        auto source = OpenOrFail((kCorpus / file).string());
        ASSERT_TRUE(source) << file;
        EXPECT_FALSE(source->Sheets()[source->ActiveSheet()].IsWorksheet) << file;
    }
}

TEST_F(XlsxCorpus, KnownValues) {
    WorkbookSource* source = nullptr;
    std::unique_ptr<WorkbookSource> owner;
    {
        // #DIV/0!, #NAME?, #VALUE!, #NULL!, #REF!, #NUM!, #N/A in A1:A7
        const SheetData sheet = LoadActive("calamine__errors.xlsx", source, owner);
        const std::uint8_t codes[] = {0x07, 0x1D, 0x0F, 0x00, 0x17, 0x24, 0x2A};
        for (int r = 0; r < 7; ++r) {
            const StoredCell* cell = sheet.Find(r + 1, 1);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Type, StoredType::Error);
            EXPECT_EQ(cell->Flag, codes[r]) << "row " << r + 1;
        }
    }
    {
        // The phonetic runs are no part of the text.
        const SheetData sheet = LoadActive("calamine__rph.xlsx", source, owner);
        for (const StoredCell& cell : sheet.Cells) {
            const std::string text = Utf8(sheet.StringOf(cell));
            EXPECT_EQ(text.find("ヨミ"), std::string::npos) << text;
        }
    }
    {
        const SheetData sheet = LoadActive("poi__InlineString.xlsx", source, owner);
        bool outsideBmp = false;
        for (const StoredCell& cell : sheet.Cells)
            for (char16_t c : sheet.StringOf(cell)) outsideBmp |= c >= 0xD800 && c < 0xDC00;
        EXPECT_TRUE(outsideBmp);
    }
    {
        // The same dates in both date systems are four years and a day apart.
        const SheetData d1900 = LoadActive("calamine__date.xlsx", source, owner);
        std::unique_ptr<WorkbookSource> owner1904;
        WorkbookSource* source1904 = nullptr;
        const SheetData d1904 = LoadActive("calamine__date_1904.xlsx", source1904, owner1904);
        ASSERT_TRUE(source && source1904);
        EXPECT_FALSE(source->Date1904());
        EXPECT_TRUE(source1904->Date1904());
        const StoredCell* a = d1900.Find(1, 1);
        const StoredCell* b = d1904.Find(1, 1);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Format, FormatKind::Date);
        EXPECT_DOUBLE_EQ(a->Number() - b->Number(), 1462);
    }
}

}  // namespace
}  // namespace quillmere::workbook

#include "workbook/xlsx/Relationships.h"
#include "workbook/xlsx/SharedStrings.h"
#include "workbook/xlsx/SheetPart.h"
#include "workbook/xlsx/Styles.h"
#include "workbook/xlsx/ZipArchive.h"

namespace quillmere::workbook {
namespace {

using namespace test;

// The purpose-built sheet scanner and expat make the same cells of every
// worksheet part in the corpus, and fail on the same parts.
TEST_F(XlsxCorpus, ScannerAndExpatReadEverySheetAlike) {
    int parts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (entry.path().extension() != ".xlsx") continue;
        std::string error;
        auto archive = ZipArchive::Open(entry.path().string(), error);
        if (!archive) continue;
        Relationships package, workbook;
        if (!ReadRelationships(*archive, "", package, error)) continue;
        const Relationship* office = package.FindType("officeDocument");
        const std::string workbookPart = office ? office->Target : "xl/workbook.xml";
        if (!ReadRelationships(*archive, workbookPart, workbook, error)) continue;
        StringTable strings;
        Styles styles;
        if (const Relationship* r = workbook.FindType("sharedStrings"))
            if (MemoryBudget budget; !ReadSharedStrings(*archive, r->Target, strings, error, budget))
                continue;
        if (const Relationship* r = workbook.FindType("styles"))
            if (!ReadStyles(*archive, r->Target, styles, error)) continue;
        const SheetContext context{&strings, &styles, false};
        for (const Relationship& r : workbook.Items) {
            if (!IsRelationshipType(r.Type, "worksheet")) continue;
            SCOPED_TRACE(entry.path().filename().string() + " " + r.Target);
            SheetData byScanner, byExpat;
            std::string scannerError, expatError;
            const bool scanned = ReadSheetPart(*archive, r.Target, context, byScanner, scannerError);
            const bool parsed =
                ReadSheetPart(*archive, r.Target, context, byExpat, expatError, XmlReader::Expat);
            ASSERT_EQ(scanned, parsed) << scannerError << " / " << expatError;
            if (scanned) {
                EXPECT_TRUE(byScanner.SameCells(byExpat));
            }
            ++parts;
        }
    }
    EXPECT_GT(parts, 80);
}

}  // namespace
}  // namespace quillmere::workbook
