#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::workbook {

// Opens the file at path (native file-system bytes), choosing the reader by
// the file's first bytes: a zip is .xlsx, a compound file is .xls. A file with
// neither signature is read as CSV when its name ends in ".csv", ".tsv" or
// ".txt" (in any case; OpenCsvSource). On failure answers nullptr and sets
// error.
std::unique_ptr<WorkbookSource> OpenWorkbookSource(const std::filesystem::path& path, std::string& error);

}  // namespace quillmere::workbook
