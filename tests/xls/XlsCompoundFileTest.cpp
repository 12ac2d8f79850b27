// The compound-file layer: stream names, small and large streams, and
// damaged containers built in code. Each must fail with a message, quickly.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/XlsBytes.h"
#include "workbook/xls/CompoundFile.h"
#include "workbook/xls/XlsSource.h"

namespace quillmere::workbook {
namespace {

using namespace test;

// A one-sheet workbook whose sheet holds `rows` numbers in column A; 400 rows
// make a stream past the 4096-byte mini-stream cutoff.
Bytes Workbook(int rows, double first = 1) {
    Bytes cells;
    for (int r = 0; r < rows; ++r) {
        // Row, column, format index and value take 14 bytes, and the record header 4 more, so 400
        // cells make 7200 bytes and 7000 make 126000. The first cell holds `first`, which lets a
        // test tell one workbook from another.
        const Bytes cell =
            Rec(0x0203, Cat({U16(static_cast<std::uint16_t>(r)), U16(0), U16(0), F64(first + r)}));
        cells.insert(cells.end(), cell.begin(), cell.end());
    }
    return BiffStream({}, {{u"S", 0, cells}});
}

// Opens bytes and, when open, loads the first sheet; "" on success, else the error.
std::string OpenAndLoad(const Bytes& file, double* firstValue = nullptr) {
    std::string error;
    auto source = OpenXlsSourceFromMemory(file, "test.xls", error);
    // An empty string means success to the callers, so a failure that gives no message needs a
    // text of its own.
    if (!source) return error.empty() ? "failed without a message" : error;
    SheetData sheet;
    if (!source->LoadSheet(0, sheet, error)) return error;
    // The caller's value stays as it was when the sheet has no cells.
    if (firstValue && !sheet.Cells.empty()) *firstValue = sheet.Cells[0].Number();
    return "";
}

TEST(XlsCompoundFile, FindsTheWorkbookStreamByName) {
    // The first values 10, 20 and 30 show which stream was read: 30 belongs to the stream that
    // must be passed over.
    const Bytes small = Workbook(3, 10), large = Workbook(400, 20), other = Workbook(3, 30);
    // A stream below 4096 bytes lives in the mini stream and a longer one in regular sectors. The
    // two sizes must fall on different sides of that limit, or the cases would not cover both ways
    // of reading.
    ASSERT_LT(small.size(), 4096u);
    ASSERT_GE(large.size(), 4096u);
    const struct {
        const char* Name;
        std::vector<std::pair<std::u16string, Bytes>> Streams;
        double FirstValue;
    } cases[] = {
        {"small stream, in the mini stream", {{u"Workbook", small}}, 10},
        {"large stream, in regular sectors", {{u"Workbook", large}}, 20},
        {"names compare without regard to case",
         {{u"\x05SummaryInformation", other}, {u"WORKBOOK", small}},
         10},
        {"Book when there is no Workbook", {{u"BOOK", large}}, 20},
        {"Workbook before Book", {{u"Book", other}, {u"Workbook", large}}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        double first = 0;
        EXPECT_EQ(OpenAndLoad(CompoundFileWith(c.Streams), &first), "");
        EXPECT_EQ(first, c.FirstValue);
    }

    std::string error;
    EXPECT_EQ(OpenXlsSourceFromMemory(CompoundFileWith({{u"WordDocument", small}}), "test.xls", error),
              nullptr);
    EXPECT_NE(error.find("without a Workbook stream"), std::string::npos) << error;
    // An encrypted .xlsx is a compound file too.
    EXPECT_EQ(OpenXlsSourceFromMemory(CompoundFileWith({{u"EncryptionInfo", Bytes(200, 1)},
                                                        {u"EncryptedPackage", Bytes(5000, 2)}}),
                                      "test.xls", error),
              nullptr);
    // An encrypted package has no Workbook stream either, so the message must name the encryption
    // and not the missing stream.
    EXPECT_NE(error.find("encrypted workbook"), std::string::npos) << error;
}

TEST(XlsCompoundFile, DamagedContainersFailWithAMessage) {
    // CompoundFileWith records here where it put the sectors. The damage functions hold these
    // layouts by reference and use them to find the bytes to change.
    CompoundLayout large, small;
    const Bytes largeFile = CompoundFileWith({{u"Workbook", Workbook(400)}}, &large);
    const Bytes smallFile = CompoundFileWith({{u"Workbook", Workbook(3)}}, &small);
    const Bytes manySectors = CompoundFileWith({{u"Workbook", Workbook(7000)}});  // 250 sectors
    // The FAT cases below count on the stream lying in consecutive sectors. Pointing start + 3
    // back at start + 1 makes a loop, and an end mark in the entry of start + 1 ends the chain
    // after two sectors.
    const std::uint32_t start = large.Starts[0];
    const struct {
        const char* Name;
        // A reference, so the undamaged files above must outlive the table; the loop below damages
        // a copy.
        const Bytes& File;
        std::function<void(Bytes&)> Damage;
        const char* Message;
    } cases[] = {
        {"too short for a header", largeFile, [](Bytes& f) { f.resize(100); }, "not a compound file"},
        {"unknown sector size", largeFile, [](Bytes& f) { f[30] = 20; }, "sector size"},
        {"FAT sector count beyond the file", largeFile, [](Bytes& f) { Put32(f, 44, 0x7FFFFFFF); },
         "FAT sectors"},
        {"FAT sector outside the file", largeFile, [](Bytes& f) { Put32(f, 76, 0x00FFFFFF); },
         "outside the file"},
        {"DIFAT chain that loops", manySectors,
         [&](Bytes& f) {
             // The header has room for 109 FAT sectors, and the file has 250 sectors in all. A
             // count of 240 lies between the two, so it needs the DIFAT chain without being larger
             // than the file.
             Put32(f, 44, 240);  // more FAT sectors than the header lists: the DIFAT must go on
             Put32(f, 68, 0);
             // The last four bytes of a 512-byte DIFAT sector name the next one, hence offset 508.
             Put32(f, SectorOffset(0) + 508, 0);  // its last entry: itself
         },
         "compound file"},
        {"stream chain that loops", largeFile,
         [&](Bytes& f) { Put32(f, FatEntryOffset(start + 3), start + 1); }, "loops"},
        {"stream sector out of range", largeFile,
         [&](Bytes& f) { Put32(f, FatEntryOffset(start), 0x00100000); }, "out of range"},
        {"stream chain too short", largeFile,
         [&](Bytes& f) { Put32(f, FatEntryOffset(start + 1), 0xFFFFFFFE); }, "chain ends after"},
        {"file cut off", largeFile, [](Bytes& f) { f.resize(f.size() / 2); }, "more than the file holds"},
        {"last sector cut short", largeFile, [](Bytes& f) { f.resize(f.size() - 500); }, "truncated"},
        {"huge stream size", largeFile,
         [&](Bytes& f) { Put32(f, DirectoryEntryOffset(large, 1) + 120, 0xFFFFFFF0); },
         "more than the file holds"},
        {"directory chain that loops", largeFile,
         [&](Bytes& f) { Put32(f, FatEntryOffset(large.DirectorySector), large.DirectorySector); }, "loops"},
        {"no root entry", largeFile, [&](Bytes& f) { f[DirectoryEntryOffset(large, 0) + 66] = 1; },
         "root entry"},
        {"sibling links that loop", largeFile,
         [&](Bytes& f) {
             // With its own name the entry would be found before its link mattered. Renamed, it
             // sends the search round the link, which must end as a plain "not found" and not run
             // on.
             Put32(f, DirectoryEntryOffset(large, 1) + 68, 1);  // the Workbook entry is its own sibling...
             f[DirectoryEntryOffset(large, 1)] = 'X';           // ...and no longer named Workbook
         },
         "without a Workbook stream"},
        {"mini chain that loops", smallFile,
         [&](Bytes& f) { Put32(f, SectorOffset(small.MiniFatSector), small.Starts[0]); }, "looping"},
        {"mini FAT chain out of range", smallFile, [&](Bytes& f) { Put32(f, 60, 0x00ABCDEF); },
         "out of range"},
        {"huge mini stream", smallFile,
         [&](Bytes& f) { Put32(f, DirectoryEntryOffset(small, 0) + 120, 0xFFFFFF00); },
         "more than the file holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh copy for each case, since several cases share one file and damage must not add
        // up.
        Bytes file = c.File;
        c.Damage(file);
        const std::string error = OpenAndLoad(file);
        // Looking for a part of the message also catches damage that goes unnoticed, because
        // OpenAndLoad then returns an empty string, and damage that is refused for some other
        // reason.
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace quillmere::workbook
