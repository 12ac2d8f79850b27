#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct zip;

namespace quillmere::workbook {

// A zip archive (the OPC package of an .xlsx) opened read-only through libzip.
// Parts are found by name without regard to case, as OPC part names compare
// (ECMA-376 Part 2, 9.1.1.1), and are handed out inflated in chunks, never
// whole, so a part of any size costs only the chunk buffer.
class ZipArchive {
public:
    // nullptr and error when the file is not a zip or its directory is damaged.
    static std::unique_ptr<ZipArchive> Open(const std::filesystem::path& path, std::string& error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(std::string_view partName) const;

    // The inflated size the archive's directory declares for the part, 0
    // when unknown. Not to be trusted: only a hint for making room.
    std::uint64_t DeclaredSize(std::string_view partName) const;

    // Receives one inflated chunk; answers false to stop reading (the sink
    // then has set the error itself).
    using ChunkSink = std::function<bool(const char* data, std::size_t size)>;

    // Inflates the part and hands its bytes to sink in order, then calls sink
    // once with size 0 to mark the end. False with error (naming the part) for
    // a missing part, a damaged entry (bad data or CRC), a part beyond
    // kMaxZipPartSize (refused as a bomb), or when sink stops.
    bool ReadPart(std::string_view partName, const ChunkSink& sink, std::string& error) const;

    // The chunks a part is inflated into, one after the other.
    static constexpr std::size_t kChunk = 256 * 1024;
    static constexpr std::size_t kChunks = 4;

private:
    explicit ZipArchive(zip* archive) : archive_(archive) {}
    std::int64_t Locate(std::string_view partName) const;

    zip* archive_;
    // Kept from part to part: fresh memory costs a page fault a page, and a
    // workbook's parts are read one after the other, never two at once.
    mutable std::unique_ptr<char[]> chunks_;
};

}  // namespace quillmere::workbook
