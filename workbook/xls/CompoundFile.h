#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::workbook {

// A compound file (MS-CFB) held in memory: its allocation tables, mini stream
// and directory, read once by Open; streams are then copied out by name.
//
// The bytes given to Open must outlive this object. Every chain is bounded by
// the number of sectors the file really holds, every index and size is checked
// against the file, so a damaged or hostile file ends in an error, never in a
// hang or an allocation larger than the file.
class CompoundFile {
public:
    // Reads the header, the FAT (with its DIFAT extension) and the directory;
    // the mini FAT and mini stream are read when a small stream is asked for. False and error on a damaged
    // file.
    bool Open(std::span<const std::uint8_t> bytes, std::string& error);

    // The directory entry of the stream or storage called name among the root
    // storage's children, names compared without regard to case as MS-CFB
    // compares them; -1 when there is none.
    int FindChild(std::u16string_view name) const;

    // True when the entry is a stream (not a storage).
    bool IsStream(int entry) const;

    // Copies the stream of directory entry `entry` into out. False and error
    // when its sector chain is damaged or shorter than its size.
    bool ReadStream(int entry, std::vector<std::uint8_t>& out, std::string& error) const;

    // The bytes of the stream of directory entry `entry`: a view into the
    // file's bytes when its sectors are consecutive, else a copy kept in
    // storage. The same checks and errors as ReadStream.
    bool StreamBytes(int entry, std::span<const std::uint8_t>& view, std::vector<std::uint8_t>& storage,
                     std::string& error) const;

private:
    struct Entry {
        std::u16string Name;
        std::uint8_t Type = 0;  // 0 unused, 1 storage, 2 stream, 5 root
        std::uint32_t Left = 0, Right = 0, Child = 0;
        std::uint32_t Start = 0;
        std::uint64_t Size = 0;
    };

    // Follows a chain through table from first and appends its sectors to
    // sectors. At most limit sectors: a longer chain is a loop.
    bool Chain(const std::vector<std::uint32_t>& table, std::uint32_t first, std::size_t limit,
               std::vector<std::uint32_t>& sectors, const char* what, std::string& error) const;
    // The sectors holding the first `size` bytes of the regular-sector chain
    // starting at first, checked: in range, no loop, inside the file.
    bool StreamSectors(std::uint32_t first, std::uint64_t size, std::vector<std::uint32_t>& sectors,
                       const char* what, std::string& error) const;
    // Copies `size` bytes of the regular-sector chain starting at first.
    bool ReadChain(std::uint32_t first, std::uint64_t size, std::vector<std::uint8_t>& out, const char* what,
                   std::string& error) const;
    bool ReadFat(std::string& error);
    bool ReadDirectory(std::uint32_t first, std::string& error);
    bool ReadMiniStream(std::vector<std::uint32_t>& miniFat, std::vector<std::uint8_t>& miniStream,
                        std::string& error) const;

    std::span<const std::uint8_t> bytes_;
    unsigned sectorShift_ = 9;
    std::size_t sectorSize_ = 512;
    std::size_t sectorCount_ = 0;  // sectors that start inside the file
    std::uint32_t miniCutoff_ = 4096;
    std::uint32_t firstMiniFat_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<Entry> entries_;
};

}  // namespace quillmere::workbook
