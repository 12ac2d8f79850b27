#pragma once

#include <string>

#include "workbook/sheet/StringTable.h"

namespace quillmere::workbook {

class ZipArchive;

// Reads the shared string table (ECMA-376 Part 1, 18.4.9): one text per si,
// its plain text or its rich-text runs joined; phonetic runs (rPh) are not
// part of the text. The declared counts are not trusted. False with error for
// a damaged or malformed part or one beyond the reader's bounds.
bool ReadSharedStrings(const ZipArchive& archive, const std::string& partName, StringTable& strings,
                       std::string& error);

}  // namespace quillmere::workbook
