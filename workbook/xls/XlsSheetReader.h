#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "XlsGlobals.h"
#include "workbook/ReadProgress.h"
#include "workbook/sheet/MemoryBudget.h"
#include "workbook/sheet/SheetData.h"

namespace quillmere::workbook {

// Reads the worksheet substream that starts at offset in a BIFF8 stream into
// sheet: every cell record (values, blanks, formula results), its used range
// as the bounding box of them all. The sheet's shared strings point into
// globals, which must outlive it. False and error naming the record and its
// offset when the substream is damaged or is not a worksheet, or when its
// cells and texts would take more memory than budget allows (refused while
// reading). stop, when given, is asked every few thousand records whether to
// end the reading; a reading it stops answers false too.
bool ReadXlsSheet(std::span<const std::uint8_t> stream, std::uint32_t offset, const XlsGlobals& globals,
                  SheetData& sheet, std::string& error, MemoryBudget& budget,
                  const ReadProgress* stop = nullptr);

}  // namespace quillmere::workbook
