#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "workbook/OpenFailure.h"
#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::workbook {

// Opens the file at path (native file-system bytes), choosing the reader by
// the file's first bytes: a zip is .xlsx, a compound file is .xls. A file with
// neither signature is read as CSV when its name ends in ".csv", ".tsv" or
// ".txt" (in any case; OpenCsvSource). On failure answers nullptr and sets
// error, and failure to its kind: the file missing, a folder, not to be
// read, empty, of no workbook's kind, encrypted, or else Unreadable.
std::unique_ptr<WorkbookSource> OpenWorkbookSource(const std::filesystem::path& path, std::string& error,
                                                   OpenFailure& failure);
// The same for callers that need only the message.
std::unique_ptr<WorkbookSource> OpenWorkbookSource(const std::filesystem::path& path, std::string& error);

}  // namespace quillmere::workbook
