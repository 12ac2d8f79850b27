#pragma once

#include <bit>
#include <cstdint>

namespace quillmere::workbook {

// Fields of the compound file and of BIFF records are little-endian whatever
// the machine (MS-CFB 2.2, MS-XLS 2.1.1); they are read byte by byte, never by
// casting a packed struct. The caller has checked that the bytes are there.

inline std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t ReadU32(const std::uint8_t* p) {
    return ReadU16(p) | (static_cast<std::uint32_t>(ReadU16(p + 2)) << 16);
}

inline std::uint64_t ReadU64(const std::uint8_t* p) {
    return ReadU32(p) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
}

// An IEEE 754 double (Xnum, MS-XLS 2.5.342).
inline double ReadF64(const std::uint8_t* p) { return std::bit_cast<double>(ReadU64(p)); }

}  // namespace quillmere::workbook
