#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workbook/sheet/SheetData.h"
#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::workbook {

// What the workbook globals substream of a BIFF8 stream says about the whole
// workbook: the sheets, the active one, the date system, the number-format
// kind of every cell format (XF) and the shared strings.
struct XlsGlobals {
    std::vector<SheetInfo> Sheets;
    std::vector<std::uint32_t> SheetOffsets;  // stream offset of each sheet's BOF
    int ActiveSheet = 0;
    bool Date1904 = false;
    std::vector<FormatKind> XfFormats;  // by XF index
    StringTable SharedStrings;
    bool Encrypted = false;  // FILEPASS: the rest needs the password
};

// Reads the globals substream at the start of a BIFF8 stream. False and error
// (naming the record and its offset) for an encrypted workbook, a BIFF version
// other than 8, or damaged records.
bool ReadXlsGlobals(std::span<const std::uint8_t> stream, XlsGlobals& globals, std::string& error);

}  // namespace quillmere::workbook
