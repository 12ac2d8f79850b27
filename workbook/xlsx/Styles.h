#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workbook/sheet/SheetData.h"

namespace quillmere::workbook {

class ZipArchive;

// What each cell style (the s attribute of a cell, an index into cellXfs,
// ECMA-376 Part 1, 18.8.10) makes of a number: built once per workbook from
// the styles part's cellXfs and numFmts (18.8.31).
class Styles {
public:
    // The kind of cell style s; Other for an index the table does not have.
    FormatKind KindOf(std::uint32_t s) const { return s < kinds_.size() ? kinds_[s] : FormatKind::Other; }

    std::vector<FormatKind>& Kinds() { return kinds_; }

private:
    std::vector<FormatKind> kinds_;
};

// Reads the styles part. False with error for a damaged or malformed part.
bool ReadStyles(const ZipArchive& archive, const std::string& partName, Styles& styles, std::string& error);

}  // namespace quillmere::workbook
