#pragma once

// Builders of BIFF8 records and compound files in memory, for tests that need
// exact control over record and sector boundaries.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quillmere::test {

using Bytes = std::vector<std::uint8_t>;

Bytes U8(std::uint8_t v);
Bytes U16(std::uint16_t v);
Bytes U32(std::uint32_t v);
Bytes F64(double v);
// Joins byte strings.
Bytes Cat(std::initializer_list<Bytes> parts);
// A record: id, length, data.
Bytes Rec(std::uint16_t id, const Bytes& data);
// Characters as BIFF8 stores them: one byte each, or UTF-16LE.
Bytes Compressed(const std::string& latin1);
Bytes Wide(const std::u16string& text);
// XLUnicodeString: 16-bit length, flag, characters (compressed when every
// character is below 256).
Bytes UnicodeString(const std::u16string& text);

// One sheet of a test workbook: its BOUNDSHEET type (0 worksheet, 2 chart)
// and the records between its BOF and EOF.
struct TestSheet {
    std::u16string Name;
    std::uint8_t Type = 0;
    Bytes Records;
};

// A BIFF8 Workbook stream: BOF, globalsRecords, one BOUNDSHEET per sheet,
// tailRecords (SST and the like), EOF; then each sheet's substream.
Bytes BiffStream(const Bytes& globalsRecords, const std::vector<TestSheet>& sheets,
                 const Bytes& tailRecords = {});

// Where CompoundFileWith put things, for tests that damage them.
struct CompoundLayout {
    std::uint32_t FatSectors = 0;       // FAT sectors 0 .. FatSectors-1
    std::uint32_t DirectorySector = 0;  // one directory chain
    std::uint32_t MiniFatSector = 0;    // first mini FAT sector, if any
    std::vector<std::uint32_t> Starts;  // first sector (or mini sector) of each stream
    std::vector<bool> InMiniStream;
};

// A version-3 compound file (512-byte sectors) whose root storage holds the
// given streams; streams under 4096 bytes go into the mini stream.
Bytes CompoundFileWith(const std::vector<std::pair<std::u16string, Bytes>>& streams,
                       CompoundLayout* layout = nullptr);

// Byte offsets for damaging a compound file.
std::size_t SectorOffset(std::uint32_t sector);
// FAT entry of sector (FAT sectors are consecutive from sector 0).
std::size_t FatEntryOffset(std::uint32_t sector);
// Directory entry i (the directory is one chain of consecutive sectors).
std::size_t DirectoryEntryOffset(const CompoundLayout& layout, std::uint32_t i);
void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value);

}  // namespace quillmere::test
