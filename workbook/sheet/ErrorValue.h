#pragma once

#include <cstdint>
#include <string_view>

namespace quillmere::workbook {

// An error value a cell may hold, such as #N/A. Cells keep it by its BErr
// code (MS-XLS 2.5.198.2) whatever the format: .xls stores the code, .xlsx
// the name.
struct ErrorValue {
    std::uint8_t Code;
    std::string_view Name;
};

inline constexpr ErrorValue kErrorValues[] = {
    {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
    {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},
};

// The code kept for any other error value (#SPILL!, #GETTING_DATA, ...).
inline constexpr std::uint8_t kOtherErrorCode = 0xFF;

// The code of an error value's name; kOtherErrorCode for a name that is not
// in kErrorValues.
constexpr std::uint8_t ErrorCodeOfName(std::string_view name) {
    for (const ErrorValue& e : kErrorValues)
        if (e.Name == name) return e.Code;
    return kOtherErrorCode;
}

// A code as a file stores it, as cells keep it: itself when it is in
// kErrorValues, kOtherErrorCode otherwise.
constexpr std::uint8_t KeptErrorCode(std::uint8_t code) {
    for (const ErrorValue& e : kErrorValues)
        if (e.Code == code) return code;
    return kOtherErrorCode;
}

// The name of a kept code; empty for kOtherErrorCode.
constexpr std::string_view ErrorName(std::uint8_t code) {
    for (const ErrorValue& e : kErrorValues)
        if (e.Code == code) return e.Name;
    return {};
}

}  // namespace quillmere::workbook
