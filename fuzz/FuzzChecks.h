#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::fuzz {

// The most rows and columns a sheet of the format holds.
struct SheetBounds {
    std::size_t Rows;
    std::size_t Cols;
};

// A new, empty file of this fuzzing process in /tmp, its name beginning
// with prefix, for a target that reads its input from a file. Aborts when
// none can be made.
std::string NewInputFile(const char* prefix);

// True when text has no surrogate without its partner.
bool IsValidUtf16(std::u16string_view text);

// What every reader promises of a sheet it made, checked the way its callers
// walk it: a used range of at least A1 within bounds, RowStart that indexes
// Cells in order, every cell inside the used range and found again by Find,
// every text valid UTF-16. Aborts on the first broken promise.
void CheckSheet(const workbook::SheetData& sheet, const SheetBounds& bounds);

// Opened is what opening answered, error its message. A failure always says
// why; an open workbook has sheets, an active one among them, names in valid
// UTF-16, and each worksheet either loads (CheckSheet) or fails with a
// message. Aborts on the first broken promise.
void CheckWorkbook(workbook::WorkbookSource* opened, const std::string& error, const SheetBounds& bounds);

}  // namespace quillmere::fuzz
