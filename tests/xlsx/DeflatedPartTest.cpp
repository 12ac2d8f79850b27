// A deflated part is inflated by the reader's own inflater, not libzip's:
// whole or damaged, it must read as libzip reads it: the same bytes, and a
// damaged one refused with libzip's words, after the bytes libzip hands
// over before it says so.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "fixtures/FileBytes.h"
#include "fixtures/FixturePath.h"
#include "fixtures/ZipArchiveFile.h"
#include "workbook/xlsx/DeflatedPart.h"
#include "workbook/xlsx/ZipArchive.h"

namespace quillmere::workbook {
namespace {

using namespace test;

const char* const kPart = "xl/worksheets/sheet1.xml";

struct PartReading {
    bool Read = false;
    std::string Bytes;
    std::string Error;
};

PartReading ReadThroughArchive(const std::string& path) {
    PartReading r;
    auto archive = ZipArchive::Open(path, r.Error);
    if (!archive) return r;
    r.Read = archive->ReadPart(
        kPart,
        [&](const char* data, std::size_t size) {
            r.Bytes.append(data, size);
            return true;
        },
        r.Error);
    return r;
}

// What libzip alone hands over, and its words when it refuses.
PartReading ReadThroughLibzip(const std::string& path) {
    PartReading r;
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) return r;
    zip_file_t* file = zip_fopen(archive, kPart, 0);
    if (file) {
        std::string chunk(ZipArchive::kChunk, '\0');
        for (;;) {
            const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
            if (got < 0) {
                r.Error = zip_file_strerror(file);
                break;
            }
            if (got == 0) {
                r.Read = true;
                break;
            }
            r.Bytes.append(chunk.data(), static_cast<std::size_t>(got));
        }
        zip_fclose(file);
    }
    zip_discard(archive);
    return r;
}

// A sheet part of some 3 MiB that deflates to several of the inflater's
// reads, and its central directory entry's CRC, compressed and inflated
// sizes (APPNOTE 4.3.12), for the damage below.
std::string SheetText() {
    std::string text = "<worksheet><sheetData>";
    std::uint32_t x = 12345;
    for (int row = 1; text.size() < (3u << 20); ++row) {
        x = x * 1103515245 + 12345;
        text += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
                std::to_string(x % 100000) + "</v></c></row>";
    }
    return text + "</sheetData></worksheet>";
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}
std::uint32_t GetU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(DeflatedPart, ReadsAndRefusesAsLibzipDoes) {
    if (!DeflatedPart::Available()) GTEST_SKIP() << "this build inflates every part with libzip";
    const std::string path = FixturePath("deflated.zip");
    ASSERT_TRUE(WriteZip(path, {{kPart, SheetText()}}));
    const std::string whole = ReadFileBytes(path);
    const std::size_t entry = whole.rfind(std::string("PK\x01\x02", 4));
    ASSERT_NE(entry, std::string::npos);
    const std::size_t data = whole.find(kPart) + std::strlen(kPart);

    const struct {
        const char* Name;
        std::function<void(std::string&)> Damage;
    } cases[] = {
        {"whole", [](std::string&) {}},
        {"another CRC", [&](std::string& b) { PutU32(b, entry + 16, GetU32(b, entry + 16) ^ 1); }},
        {"a longer size", [&](std::string& b) { PutU32(b, entry + 24, GetU32(b, entry + 24) + 1); }},
        {"a shorter size", [&](std::string& b) { PutU32(b, entry + 24, GetU32(b, entry + 24) - 1); }},
        {"deflate data cut short", [&](std::string& b) { PutU32(b, entry + 20, GetU32(b, entry + 20) / 2); }},
        {"deflate data spoilt",
         [&](std::string& b) {
             for (std::size_t i = data + 5000; i < data + 5100; ++i) b[i] = static_cast<char>(b[i] ^ 0x5A);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string bytes = whole;
        c.Damage(bytes);
        const std::string damaged = WriteFixtureFile("damaged.zip", bytes);
        const PartReading own = ReadThroughArchive(damaged);
        const PartReading libzip = ReadThroughLibzip(damaged);
        EXPECT_EQ(own.Read, libzip.Read) << own.Error;
        if (libzip.Read) {
            EXPECT_TRUE(own.Bytes == libzip.Bytes);
        } else {
            EXPECT_EQ(own.Error, std::string(kPart) + ": damaged part: " + libzip.Error);
        }
    }
}

}  // namespace
}  // namespace quillmere::workbook
