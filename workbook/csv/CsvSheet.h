#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "workbook/ReaderLimits.h"
#include "workbook/sheet/CellReference.h"
#include "workbook/sheet/MemoryBudget.h"
#include "workbook/sheet/SheetData.h"
#include "workbook/sheet/StringTable.h"

namespace quillmere::workbook {

// Bounds on what one CSV file may make the reader hold. The rows and columns
// are those of a worksheet (ECMA-376 18.3.1.73: XFD1048576); the bytes and
// cells lie far beyond any roster or survey export, so that a file fails
// instead of exhausting memory.
struct CsvLimits {
    std::size_t MaxBytes = kMaxCsvFileSize;    // the file, before decoding
    std::size_t MaxRows = kMaxRow;             // lines, empty ones included
    std::size_t MaxCols = kMaxCol;             // fields of one line, empty ones included
    std::size_t MaxCells = kMaxCellsPerSheet;  // non-empty fields of the whole file
    // The decoded text, the cells and their texts together (MemoryBudget).
    std::size_t MaxMemory = MemoryBudget::kDefaultLimit;
};

// Reads decoded CSV text (fields as CsvFieldReader splits them) as a
// worksheet: field c of line r is a text cell at row r, column c, both from
// 1; an empty field is no cell.
//
// The used range always starts at A1, even when A1 is empty, so that the
// file's lines are the used range's rows and its first fields the first
// column. It ends at the last line and the last field that are not empty:
// lines or separators after the last text add no empty rows or columns.
// A file without text has the used range A1 alone.
//
// The texts are appended to texts, which sheet.SharedStrings then points
// at: the caller keeps texts alive as long as the sheet. False and error
// (naming the row) when the text passes a limit; sheet and texts are then
// unspecified.
bool ReadCsvSheet(std::u16string_view text, char16_t separator, const CsvLimits& limits, SheetData& sheet,
                  StringTable& texts, std::string& error);

}  // namespace quillmere::workbook
