#pragma once

#include <memory>
#include <string>

#include "workbook/sheet/MemoryBudget.h"
#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::workbook {

// Opens an .xlsx workbook (a zip of XML parts, ECMA-376): reads the workbook
// part, its relationships, the styles and the shared strings; sheets are
// read on demand by LoadSheet. nullptr and error on failure: not a zip, a
// damaged zip, a missing or malformed part, a workbook without sheets.
// Reading takes its memory from a budget of memoryLimit bytes (MemoryBudget):
// the shared strings keep theirs, each sheet loaded has the rest.
std::unique_ptr<WorkbookSource> OpenXlsxSource(const std::string& path, std::string& error,
                                               std::size_t memoryLimit = MemoryBudget::kDefaultLimit);

}  // namespace quillmere::workbook
