#pragma once

#include <string>

#include "ParsePart.h"
#include "workbook/sheet/MemoryBudget.h"
#include "workbook/sheet/StringTable.h"

namespace quillmere::workbook {

class ZipArchive;

// Reads the shared string table (ECMA-376 Part 1, 18.4.9): one text per si,
// its plain text or its rich-text runs joined; phonetic runs (rPh) are not
// part of the text. The declared counts are not trusted. The table's room
// and the text being read are taken from budget; what the table holds at
// the end stays taken, room it no longer needs goes back. False with
// error for a damaged or malformed part or one beyond the reader's bounds or
// the budget (refused while reading). The reader is XmlScanner where it
// applies; tests ask for expat to compare the two.
bool ReadSharedStrings(const ZipArchive& archive, const std::string& partName, StringTable& strings,
                       std::string& error, MemoryBudget& budget, XmlReader reader = XmlReader::Scanner);

}  // namespace quillmere::workbook
