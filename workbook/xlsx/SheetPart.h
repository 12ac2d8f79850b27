#pragma once

#include <string>
#include <vector>

#include "ParsePart.h"
#include "workbook/ReadProgress.h"
#include "workbook/sheet/MemoryBudget.h"
#include "workbook/sheet/SheetData.h"

namespace quillmere::workbook {

class Styles;
class ZipArchive;

// What a worksheet's cells refer to outside the sheet part.
struct SheetContext {
    const StringTable* SharedStrings = nullptr;
    const Styles* CellStyles = nullptr;
    bool Date1904 = false;
    // Where the sheet's cells and texts take their room; a budget of the
    // default limit when null.
    MemoryBudget* Budget = nullptr;
    // Asked every few thousand rows whether to stop; null: never stops.
    const ReadProgress* Stop = nullptr;
};

// Streams a worksheet part (ECMA-376 Part 1, 18.3.1.99) into sheet: every c
// element of sheetData, a value or a style only, counts for the used range;
// the dimension element is not read. Cells and rows without r follow their
// predecessor. A formula cell gives its cached value, one without a cached
// value is blank. False with error (part, line, column) for a damaged or
// malformed part, a cell reference beyond XFD1048576, a shared-string index
// out of range, a value that does not fit its type, or a sheet beyond the
// reader's bounds or its memory budget (refused as soon as the budget would
// be passed, not after); also false, with a message that says so, once
// context.Stop asks to stop. The reader is XmlScanner where it applies; tests ask for
// expat to compare the two.
bool ReadSheetPart(const ZipArchive& archive, const std::string& partName, const SheetContext& context,
                   SheetData& sheet, std::string& error, XmlReader reader = XmlReader::Scanner);

}  // namespace quillmere::workbook
