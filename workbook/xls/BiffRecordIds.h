#pragma once

#include <cstdint>

namespace quillmere::workbook::biff {

// Record types of a BIFF8 stream that the reader looks at (MS-XLS 2.3).
enum RecordId : std::uint16_t {
    kFormula = 0x0006,     // MS-XLS 2.4.127
    kEof = 0x000A,         // MS-XLS 2.4.103
    kDateMode = 0x0022,    // MS-XLS 2.4.77
    kFilePass = 0x002F,    // MS-XLS 2.4.117
    kContinue = 0x003C,    // MS-XLS 2.4.58
    kWindow1 = 0x003D,     // MS-XLS 2.4.345
    kCodePage = 0x0042,    // MS-XLS 2.4.52
    kBoundSheet = 0x0085,  // MS-XLS 2.4.28
    kMulRk = 0x00BD,       // MS-XLS 2.4.175
    kMulBlank = 0x00BE,    // MS-XLS 2.4.174
    kRString = 0x00D6,     // rich-text cell of older writers
    kXf = 0x00E0,          // MS-XLS 2.4.353
    kSst = 0x00FC,         // MS-XLS 2.4.265
    kLabelSst = 0x00FD,    // MS-XLS 2.4.149
    kBlank = 0x0201,       // MS-XLS 2.4.20
    kNumber = 0x0203,      // MS-XLS 2.4.180
    kLabel = 0x0204,       // MS-XLS 2.4.148
    kBoolErr = 0x0205,     // MS-XLS 2.4.24
    kString = 0x0207,      // MS-XLS 2.4.268
    kRk = 0x027E,          // MS-XLS 2.4.220
    kFormat = 0x041E,      // MS-XLS 2.4.126
    kBof = 0x0809,         // MS-XLS 2.4.21
    // BOF records of BIFF2, BIFF3 and BIFF4 streams.
    kBof2 = 0x0009,
    kBof3 = 0x0209,
    kBof4 = 0x0409,
};

// BOF versions and substream types (MS-XLS 2.4.21).
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;

// A short name of the record type for messages, "" when it has none.
const char* RecordName(std::uint16_t id);

}  // namespace quillmere::workbook::biff
