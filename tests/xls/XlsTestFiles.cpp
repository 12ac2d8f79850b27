/*
 * Builds .xls test data as byte buffers, from single little-endian fields up to a whole compound
 * file. The field helpers and Cat make payloads, Rec frames them as records, BiffStream lays
 * records out as a workbook stream, and CompoundFileWith packs streams into sectors with a FAT, a
 * mini FAT and a directory. Buffers are returned by value and no state is shared. The offset
 * functions rely on the sector order that CompoundFileWith chooses, so they must change together.
 */
#include "XlsTestFiles.h"

#include <bit>

namespace quillmere::test {

namespace {
constexpr std::size_t kSector = 512;
// Markers in the FAT and mini FAT: end of a chain, unused entry, and a sector holding the FAT
// itself. kFree also stands for "no sibling" and "no child" in the directory.
constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
}  // namespace

Bytes U8(std::uint8_t v) { return {v}; }
// Shifts put the low byte first whatever the host's byte order: 0x0809 gives 09 08.
Bytes U16(std::uint16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
Bytes U32(std::uint32_t v) {
    return Cat({U16(static_cast<std::uint16_t>(v)), U16(static_cast<std::uint16_t>(v >> 16))});
}
Bytes F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return Cat({U32(static_cast<std::uint32_t>(bits)), U32(static_cast<std::uint32_t>(bits >> 32))});
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The size field has 16 bits, so data must stay below 65,536 bytes; the caller splits longer
// content into CONTINUE records.
Bytes Rec(std::uint16_t id, const Bytes& data) {
    return Cat({U16(id), U16(static_cast<std::uint16_t>(data.size())), data});
}

Bytes Compressed(const std::string& latin1) { return Bytes(latin1.begin(), latin1.end()); }

Bytes Wide(const std::u16string& text) {
    Bytes out;
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

// The count is in UTF-16 units, so a surrogate pair counts as two. One character of 256 or more
// makes the whole text two bytes per unit. u"ok" gives 02 00 00 6F 6B.
Bytes UnicodeString(const std::u16string& text) {
    bool narrow = true;
    for (char16_t c : text) narrow = narrow && c < 256;
    Bytes chars;
    if (narrow)
        for (char16_t c : text) chars.push_back(static_cast<std::uint8_t>(c));
    else
        chars = Wide(text);
    return Cat({U16(static_cast<std::uint16_t>(text.size())), U8(narrow ? 0 : 1), chars});
}

Bytes BiffStream(const Bytes& globalsRecords, const std::vector<TestSheet>& sheets,
                 const Bytes& tailRecords) {
    auto bof = [](std::uint16_t type) {
        return Rec(0x0809, Cat({U16(0x0600), U16(type), U16(0), U16(0), U32(0), U32(0)}));
    };
    // Unlike in UnicodeString, the name's length is a single byte, so a name must stay below 256
    // units.
    auto boundSheet = [](std::uint32_t offset, const TestSheet& s) {
        bool narrow = true;
        for (char16_t c : s.Name) narrow = narrow && c < 256;
        Bytes chars;
        if (narrow)
            for (char16_t c : s.Name) chars.push_back(static_cast<std::uint8_t>(c));
        else
            chars = Wide(s.Name);
        return Rec(0x0085, Cat({U32(offset), U8(0), U8(s.Type), U8(static_cast<std::uint8_t>(s.Name.size())),
                                U8(narrow ? 0 : 1), chars}));
    };
    // The globals' size does not depend on the offsets, so lay out twice.
    std::vector<std::uint32_t> offsets(sheets.size(), 0);
    Bytes stream;
    // The first pass writes zero offsets and only measures; the second writes the offsets found.
    // With one sheet "S" and no other globals, BOF takes 20 bytes, BOUNDSHEET 13 and EOF 4, so the
    // sheet starts at 37 in both passes.
    for (int pass = 0; pass < 2; ++pass) {
        stream = Cat({bof(0x0005), globalsRecords});
        for (std::size_t i = 0; i < sheets.size(); ++i)
            stream = Cat({stream, boundSheet(offsets[i], sheets[i])});
        stream = Cat({stream, tailRecords, Rec(0x000A, {})});
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            offsets[i] = static_cast<std::uint32_t>(stream.size());
            // Only type 2 gets a chart BOF; any other type, 1 included, gets that of a worksheet.
            stream =
                Cat({stream, bof(sheets[i].Type == 2 ? 0x0020 : 0x0010), sheets[i].Records, Rec(0x000A, {})});
        }
    }
    return stream;
}

// The header fills the first 512 bytes, so sector 0 starts at 512.
std::size_t SectorOffset(std::uint32_t sector) { return (static_cast<std::size_t>(sector) + 1) * kSector; }
// Holds because the FAT occupies sectors 0 upward without gaps. Sector 130 has its entry in FAT
// sector 1, at 1024 + 4 * 2 = 1032.
std::size_t FatEntryOffset(std::uint32_t sector) { return SectorOffset(sector / 128) + 4 * (sector % 128); }
// Four 128-byte entries fit a sector, and the directory's sectors are consecutive.
std::size_t DirectoryEntryOffset(const CompoundLayout& layout, std::uint32_t i) {
    return SectorOffset(layout.DirectorySector + i / 4) + 128 * (i % 4);
}
// Overwrites in place and never grows the buffer: offset + 3 must lie inside it.
void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[offset + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

Bytes CompoundFileWith(const std::vector<std::pair<std::u16string, Bytes>>& streams,
                       CompoundLayout* layoutOut) {
    CompoundLayout layout;
    auto sectorsFor = [](std::size_t bytes) {
        return static_cast<std::uint32_t>((bytes + kSector - 1) / kSector);
    };

    // The mini stream: small streams back to back in 64-byte mini sectors.
    Bytes mini;
    std::vector<std::uint32_t> miniFat;
    for (const auto& [name, data] : streams) {
        // Must agree with the cutoff of 4096 in the header, by which a reader tells whether a
        // start counts mini sectors or regular ones.
        const bool small = data.size() < 4096;
        layout.InMiniStream.push_back(small);
        // Keeps Starts parallel to the streams; a large stream gets its real start once the FAT is
        // laid out.
        layout.Starts.push_back(0);
        if (!small) continue;
        const auto first = static_cast<std::uint32_t>(mini.size() / 64);
        layout.Starts.back() = data.empty() ? kEnd : first;
        const std::size_t count = (data.size() + 63) / 64;
        for (std::size_t k = 0; k < count; ++k) miniFat.push_back(k + 1 < count ? first + k + 1 : kEnd);
        mini.insert(mini.end(), data.begin(), data.end());
        // Padding keeps the next stream's first mini sector exact; the outer % 64 adds nothing to
        // an aligned size. 100 bytes take two mini sectors, 28 bytes of them padding.
        mini.resize(mini.size() + (64 - mini.size() % 64) % 64, 0);
    }

    const std::uint32_t entryCount = 1 + static_cast<std::uint32_t>(streams.size());
    const std::uint32_t dirSectors = (entryCount + 3) / 4;
    const std::uint32_t miniFatSectors = sectorsFor(miniFat.size() * 4);
    const std::uint32_t miniSectors = sectorsFor(mini.size());
    std::uint32_t bigSectors = 0;
    for (const auto& [name, data] : streams)
        if (data.size() >= 4096) bigSectors += sectorsFor(data.size());
    const std::uint32_t others = dirSectors + miniFatSectors + miniSectors + bigSectors;
    // The FAT needs entries for its own sectors too: 127 other sectors fit with one FAT sector,
    // while 128 make 129 entries and need a second.
    std::uint32_t fatSectors = 1;
    while (fatSectors * 128 < fatSectors + others) ++fatSectors;
    const std::uint32_t total = fatSectors + others;

    std::vector<std::uint32_t> fat(fatSectors * 128, kFree);
    std::uint32_t next = 0;
    // Takes the next count sectors in a row and links each to its successor. A count of zero takes
    // none and answers kEnd, the start of an empty stream.
    auto chain = [&](std::uint32_t count) {
        const std::uint32_t first = next;
        for (std::uint32_t k = 0; k < count; ++k) fat[next + k] = k + 1 < count ? next + k + 1 : kEnd;
        next += count;
        return count ? first : kEnd;
    };
    // The FAT must be placed before any chain: FatEntryOffset and the header's list expect it from
    // sector 0.
    for (std::uint32_t k = 0; k < fatSectors; ++k) fat[next++] = kFatSector;
    layout.FatSectors = fatSectors;
    layout.DirectorySector = chain(dirSectors);
    const std::uint32_t miniFatStart = chain(miniFatSectors);
    layout.MiniFatSector = miniFatStart;
    const std::uint32_t miniStart = chain(miniSectors);
    for (std::size_t i = 0; i < streams.size(); ++i)
        if (!layout.InMiniStream[i]) layout.Starts[i] = chain(sectorsFor(streams[i].second.size()));

    Bytes file(kSector * (1 + total), 0);
    // These fields end at byte 76, where the list of FAT sectors begins. The 9 and 6 are powers of
    // two: 512-byte sectors and 64-byte mini sectors.
    const Bytes header =
        Cat({Bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}, Bytes(16, 0), U16(0x3E), U16(3),
             U16(0xFFFE), U16(9), U16(6), Bytes(6, 0), U32(0), U32(fatSectors), U32(layout.DirectorySector),
             U32(0), U32(4096), U32(miniFatStart), U32(miniFatSectors), U32(kEnd), U32(0)});
    std::copy(header.begin(), header.end(), file.begin());
    // The header has room for 109 FAT sectors and no further list is written, which limits a file
    // to 109 * 128 = 13,952 sectors.
    for (std::uint32_t k = 0; k < 109; ++k) Put32(file, 76 + 4 * k, k < fatSectors ? k : kFree);
    for (std::size_t k = 0; k < fat.size(); ++k) Put32(file, SectorOffset(0) + 4 * k, fat[k]);
    for (std::size_t k = 0; k < miniFat.size(); ++k)
        Put32(file, SectorOffset(miniFatStart) + 4 * k, miniFat[k]);
    std::copy(mini.begin(), mini.end(), file.begin() + static_cast<std::ptrdiff_t>(SectorOffset(miniStart)));

    // The name field has 64 bytes, so a name may have at most 31 units; its terminator is already
    // there in the zeroed file.
    auto entry = [&](std::uint32_t i, const std::u16string& name, std::uint8_t type, std::uint32_t child,
                     std::uint32_t right, std::uint32_t start, std::uint32_t size) {
        const std::size_t at = DirectoryEntryOffset(layout, i);
        for (std::size_t k = 0; k < name.size(); ++k) {
            file[at + 2 * k] = static_cast<std::uint8_t>(name[k]);
            file[at + 2 * k + 1] = static_cast<std::uint8_t>(name[k] >> 8);
        }
        // The length is in bytes and includes the terminator: 18 for "Workbook".
        file[at + 64] = static_cast<std::uint8_t>(2 * (name.size() + 1));
        file[at + 66] = type;
        file[at + 67] = 1;  // black
        Put32(file, at + 68, kFree);
        Put32(file, at + 72, right);
        Put32(file, at + 76, child);
        Put32(file, at + 116, start);
        Put32(file, at + 120, size);
    };
    // The root entry's start and size describe the mini stream, padding included.
    entry(0, u"Root Entry", 5, streams.empty() ? kFree : 1, kFree, mini.empty() ? kEnd : miniStart,
          static_cast<std::uint32_t>(mini.size()));
    for (std::uint32_t i = 0; i < streams.size(); ++i) {
        const auto& [name, data] = streams[i];
        // Each stream points right to the next, so the root's child, entry 1, leads to all of
        // them.
        entry(i + 1, name, 2, kFree, i + 1 < streams.size() ? i + 2 : kFree, layout.Starts[i],
              static_cast<std::uint32_t>(data.size()));
        // Small streams were already copied as part of the mini stream.
        if (!layout.InMiniStream[i])
            std::copy(data.begin(), data.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(SectorOffset(layout.Starts[i])));
    }
    // Unused directory slots stay zero: type 0, unused.
    if (layoutOut) *layoutOut = layout;
    return file;
}

}  // namespace quillmere::test
