#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quillmere::test {

// One text and its CP932 bytes.
struct Cp932Case {
    const char* Name;
    std::u16string_view Text;
    std::string_view Bytes;
};

// The one table both the POSIX and the Windows test programs check their
// system's CP932 against, so that the two write and read the same bytes.
// Texts and the bytes they are written as:
std::span<const Cp932Case> Cp932EncodingCases();
// Bytes and the texts they are read as:
std::span<const Cp932Case> Cp932DecodingCases();

// The whole code space, in sixteen parts, as FNV-1a digests of what the
// POSIX implementation gives: part p of the encoding holds the code units
// 0x1000 p to 0x1000 p + 0xFFF, each followed by a line feed; part p of the
// decoding holds, for each lead byte L from 16 p to 16 p + 15, L alone and
// then L with each trail byte, each followed by a line feed. The line feeds
// keep every character apart from the next.
constexpr std::size_t kCp932SweepParts = 16;
extern const std::array<std::uint64_t, kCp932SweepParts> kCp932EncodingSweep;
extern const std::array<std::uint64_t, kCp932SweepParts> kCp932DecodingSweep;

}  // namespace quillmere::test
