#pragma once

#include <memory>
#include <string>

#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::workbook {

// Opens the file at path (native file-system bytes), choosing the reader by
// the file's first bytes: a zip is .xlsx, a compound file is .xls. On failure
// answers nullptr and sets error.
std::unique_ptr<WorkbookSource> OpenWorkbookSource(const std::string& path, std::string& error);

}  // namespace quillmere::workbook
