#include "CompoundFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "LittleEndian.h"

namespace quillmere::workbook {

namespace {

// Special sector numbers (MS-CFB 2.1).
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatCount = 109;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::size_t kMiniSectorSize = 64;

char16_t FoldCase(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return FoldCase(x) == FoldCase(y);
           });
}

std::string Hex(std::uint32_t v) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%X", v);
    return text.data();
}

// One step along a sector chain: s must name a sector below end (and seen
// must hold at least end flags) that the chain has not passed before.
// False, with the message, for a chain that leaves the file or loops.
bool TakeChainSector(std::uint32_t s, std::size_t end, std::vector<bool>& seen, const char* what,
                     std::string& error) {
    if (s >= end || s > kMaxRegularSector) {
        error = std::string("compound file: ") + what + " chain reaches sector " + Hex(s) + ", out of range";
        return false;
    }
    if (seen[s]) {
        error = std::string("compound file: ") + what + " chain loops at sector " + std::to_string(s);
        return false;
    }
    seen[s] = true;
    return true;
}

}  // namespace

bool CompoundFile::Open(std::span<const std::uint8_t> bytes, std::string& error) {
    bytes_ = bytes;
    // Header (MS-CFB 2.2).
    static constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (bytes.size() < kHeaderSize || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        error = "not a compound file (header missing or too short)";
        return false;
    }
    const std::uint8_t* h = bytes.data();
    if (ReadU16(h + 28) != 0xFFFE) {
        error = "compound file header: wrong byte order mark";
        return false;
    }
    sectorShift_ = ReadU16(h + 30);
    if (sectorShift_ != 9 && sectorShift_ != 12) {
        error = "compound file header: unsupported sector size 2^" + std::to_string(sectorShift_);
        return false;
    }
    if (ReadU16(h + 32) != 6) {
        error = "compound file header: unsupported mini sector size";
        return false;
    }
    sectorSize_ = std::size_t{1} << sectorShift_;
    // Sector n starts at (n + 1) * sectorSize; the header fills sector "-1". A
    // last sector cut short by the file's end still counts: writers leave that.
    sectorCount_ =
        bytes.size() > sectorSize_ ? (bytes.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_ : 0;
    miniCutoff_ = 4096;  // MS-CFB: the header field MUST be 4096

    if (!ReadFat(error)) return false;
    firstMiniFat_ = ReadU32(h + 60);
    return ReadDirectory(ReadU32(h + 48), error);
}

bool CompoundFile::ReadFat(std::string& error) {
    const std::uint8_t* h = bytes_.data();
    const std::uint32_t fatCount = ReadU32(h + 44);
    if (fatCount > sectorCount_) {
        error = "compound file header declares " + std::to_string(fatCount) +
                " FAT sectors; the file holds " + std::to_string(sectorCount_) + " sectors";
        return false;
    }
    // The FAT's own sectors: the first 109 listed in the header, the rest in
    // the DIFAT chain, each DIFAT sector ending with the next one's number
    // (MS-CFB 2.5).
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatCount);
    for (std::size_t i = 0; i < kHeaderDifatCount && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(ReadU32(h + 76 + 4 * i));
    std::uint32_t difat = ReadU32(h + 68);
    const std::size_t perDifatSector = sectorSize_ / 4 - 1;
    std::size_t difatSteps = 0;
    while (fatSectors.size() < fatCount) {
        if (difat == kEndOfChain || difat == kFreeSector) {
            error = "compound file DIFAT lists " + std::to_string(fatSectors.size()) + " of " +
                    std::to_string(fatCount) + " FAT sectors";
            return false;
        }
        if (difat >= sectorCount_ || ++difatSteps > sectorCount_) {
            error = "compound file DIFAT chain: sector " + Hex(difat) + " out of range or looping";
            return false;
        }
        const std::size_t offset = (static_cast<std::size_t>(difat) + 1) * sectorSize_;
        if (offset + sectorSize_ > bytes_.size()) {
            error = "compound file DIFAT sector " + std::to_string(difat) + " runs past the end of the file";
            return false;
        }
        const std::uint8_t* p = bytes_.data() + offset;
        for (std::size_t i = 0; i < perDifatSector && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(ReadU32(p + 4 * i));
        difat = ReadU32(p + 4 * perDifatSector);
    }

    fat_.clear();
    fat_.reserve(fatSectors.size() * (sectorSize_ / 4));
    for (std::uint32_t s : fatSectors) {
        if (s >= sectorCount_) {
            error = "compound file FAT sector " + Hex(s) + " lies outside the file";
            return false;
        }
        const std::size_t offset = (static_cast<std::size_t>(s) + 1) * sectorSize_;
        const std::size_t available = std::min(sectorSize_, bytes_.size() - offset);
        for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
            fat_.push_back(4 * i + 4 <= available ? ReadU32(bytes_.data() + offset + 4 * i) : kFreeSector);
    }
    return true;
}

bool CompoundFile::Chain(const std::vector<std::uint32_t>& table, std::uint32_t first, std::size_t limit,
                         std::vector<std::uint32_t>& sectors, const char* what, std::string& error) const {
    std::vector<bool> seen(limit, false);
    for (std::uint32_t s = first; s != kEndOfChain; s = table[s]) {
        if (!TakeChainSector(s, std::min(limit, table.size()), seen, what, error)) return false;
        sectors.push_back(s);
    }
    return true;
}

bool CompoundFile::StreamSectors(std::uint32_t first, std::uint64_t size, std::vector<std::uint32_t>& sectors,
                                 const char* what, std::string& error) const {
    sectors.clear();
    if (size > bytes_.size()) {
        error = std::string("compound file: ") + what + " declares " + std::to_string(size) +
                " bytes, more than the file holds";
        return false;
    }
    const std::size_t needed = static_cast<std::size_t>((size + sectorSize_ - 1) / sectorSize_);
    sectors.reserve(needed);
    std::vector<bool> seen(sectorCount_, false);
    std::uint32_t s = first;
    while (sectors.size() < needed) {
        if (s == kEndOfChain) {
            error = std::string("compound file: ") + what + " sector chain ends after " +
                    std::to_string(sectors.size() * sectorSize_) + " of " + std::to_string(size) + " bytes";
            return false;
        }
        if (!TakeChainSector(s, std::min<std::size_t>(sectorCount_, fat_.size()), seen, what, error))
            return false;
        // Every sector must lie in the file; the last one may be cut short by
        // the end of the file, but must hold the stream's last byte.
        const std::size_t used = std::min<std::uint64_t>(sectorSize_, size - sectors.size() * sectorSize_);
        if ((static_cast<std::size_t>(s) + 1) * sectorSize_ + used > bytes_.size()) {
            error = std::string("compound file: ") + what + " sector " + std::to_string(s) +
                    " runs past the end of the file (truncated)";
            return false;
        }
        sectors.push_back(s);
        s = fat_[s];
    }
    return true;
}

bool CompoundFile::ReadChain(std::uint32_t first, std::uint64_t size, std::vector<std::uint8_t>& out,
                             const char* what, std::string& error) const {
    out.clear();
    std::vector<std::uint32_t> sectors;
    if (!StreamSectors(first, size, sectors, what, error)) return false;
    out.resize(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const std::size_t n = std::min(sectorSize_, out.size() - i * sectorSize_);
        std::memcpy(out.data() + i * sectorSize_,
                    bytes_.data() + (static_cast<std::size_t>(sectors[i]) + 1) * sectorSize_, n);
    }
    return true;
}

bool CompoundFile::ReadDirectory(std::uint32_t first, std::string& error) {
    // Directory sectors (MS-CFB 2.6): 128-byte entries, a chain of unknown length.
    std::vector<std::uint32_t> sectors;
    if (!Chain(fat_, first, sectorCount_, sectors, "directory", error)) return false;
    entries_.clear();
    for (std::uint32_t s : sectors) {
        const std::size_t offset = (static_cast<std::size_t>(s) + 1) * sectorSize_;
        for (std::size_t e = 0; e + kDirectoryEntrySize <= sectorSize_; e += kDirectoryEntrySize) {
            Entry entry;
            if (offset + e + kDirectoryEntrySize <= bytes_.size()) {
                const std::uint8_t* p = bytes_.data() + offset + e;
                const std::size_t nameBytes = std::min<std::size_t>(ReadU16(p + 64), 64);
                for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
                    const char16_t c = ReadU16(p + i);
                    if (c == 0) break;
                    entry.Name.push_back(c);
                }
                entry.Type = p[66];
                entry.Left = ReadU32(p + 68);
                entry.Right = ReadU32(p + 72);
                entry.Child = ReadU32(p + 76);
                entry.Start = ReadU32(p + 116);
                entry.Size = ReadU64(p + 120);
                // Version 3 files may leave garbage in the high half of the size.
                if (sectorShift_ == 9) entry.Size &= 0xFFFFFFFFu;
            }
            entries_.push_back(std::move(entry));
        }
    }
    if (entries_.empty() || entries_[0].Type != 5) {
        error = "compound file: the directory has no root entry";
        return false;
    }
    return true;
}

bool CompoundFile::ReadMiniStream(std::vector<std::uint32_t>& miniFat, std::vector<std::uint8_t>& miniStream,
                                  std::string& error) const {
    // The mini FAT is a regular chain; the mini stream is the root entry's
    // stream (MS-CFB 2.3, 2.6.2). Read only when a small stream is asked for,
    // so that damage there does not spoil the large streams.
    std::vector<std::uint32_t> sectors;
    if (firstMiniFat_ != kEndOfChain && firstMiniFat_ != kFreeSector &&
        !Chain(fat_, firstMiniFat_, sectorCount_, sectors, "mini FAT", error))
        return false;
    miniFat.reserve(sectors.size() * (sectorSize_ / 4));
    for (std::uint32_t s : sectors) {
        const std::size_t offset = (static_cast<std::size_t>(s) + 1) * sectorSize_;
        for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
            miniFat.push_back(offset + 4 * i + 4 <= bytes_.size() ? ReadU32(bytes_.data() + offset + 4 * i)
                                                                  : kFreeSector);
    }
    const Entry& root = entries_[0];
    return ReadChain(root.Start, root.Size, miniStream, "mini stream", error);
}

int CompoundFile::FindChild(std::u16string_view name) const {
    // The root's children form a red-black tree through Left/Right; walk it
    // all, each entry at most once, whatever the links say.
    std::vector<bool> seen(entries_.size(), false);
    std::vector<std::uint32_t> pending{entries_.empty() ? kNoStream : entries_[0].Child};
    while (!pending.empty()) {
        const std::uint32_t i = pending.back();
        pending.pop_back();
        if (i >= entries_.size() || seen[i]) continue;
        seen[i] = true;
        const Entry& e = entries_[i];
        if ((e.Type == 1 || e.Type == 2) && SameName(e.Name, name)) return static_cast<int>(i);
        pending.push_back(e.Left);
        pending.push_back(e.Right);
    }
    return -1;
}

bool CompoundFile::IsStream(int entry) const {
    return entry >= 0 && static_cast<std::size_t>(entry) < entries_.size() && entries_[entry].Type == 2;
}

bool CompoundFile::StreamBytes(int entry, std::span<const std::uint8_t>& view,
                               std::vector<std::uint8_t>& storage, std::string& error) const {
    if (IsStream(entry) && entries_[entry].Size >= miniCutoff_) {
        // Writers usually lay a large stream out in consecutive sectors:
        // then it can be read where it lies.
        const Entry& e = entries_[entry];
        std::vector<std::uint32_t> sectors;
        if (!StreamSectors(e.Start, e.Size, sectors, "stream", error)) return false;
        bool consecutive = true;
        for (std::size_t i = 1; i < sectors.size() && consecutive; ++i)
            consecutive = sectors[i] == sectors[i - 1] + 1;
        if (consecutive) {
            view = bytes_.subspan((static_cast<std::size_t>(e.Start) + 1) * sectorSize_,
                                  static_cast<std::size_t>(e.Size));
            return true;
        }
    }
    if (!ReadStream(entry, storage, error)) return false;
    view = storage;
    return true;
}

bool CompoundFile::ReadStream(int entry, std::vector<std::uint8_t>& out, std::string& error) const {
    out.clear();
    if (!IsStream(entry)) {
        error = "compound file: entry " + std::to_string(entry) + " is not a stream";
        return false;
    }
    const Entry& e = entries_[entry];
    if (e.Size >= miniCutoff_) return ReadChain(e.Start, e.Size, out, "stream", error);

    // A small stream lives in 64-byte mini sectors of the mini stream (MS-CFB 2.3).
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint8_t> miniStream;
    if (!ReadMiniStream(miniFat, miniStream, error)) return false;
    out.resize(static_cast<std::size_t>(e.Size));
    const std::size_t miniCount = std::min(
        miniFat.size(), miniStream.size() / kMiniSectorSize + (miniStream.size() % kMiniSectorSize != 0));
    std::vector<bool> seen(miniCount, false);
    std::size_t done = 0;
    std::uint32_t s = e.Start;
    while (done < out.size()) {
        if (s == kEndOfChain) {
            error = "compound file: small stream ends after " + std::to_string(done) + " of " +
                    std::to_string(out.size()) + " bytes";
            return false;
        }
        if (s >= miniCount || seen[s]) {
            error = "compound file: small stream chain reaches mini sector " + Hex(s) +
                    ", out of range or looping";
            return false;
        }
        seen[s] = true;
        const std::size_t offset = static_cast<std::size_t>(s) * kMiniSectorSize;
        const std::size_t n = std::min(kMiniSectorSize, out.size() - done);
        if (offset + n > miniStream.size()) {
            error = "compound file: small stream runs past the end of the mini stream";
            return false;
        }
        std::memcpy(out.data() + done, miniStream.data() + offset, n);
        done += n;
        s = miniFat[s];
    }
    return true;
}

}  // namespace quillmere::workbook
