#pragma once

#include <memory>
#include <string>

#include "workbook/WorkbookSource.h"

namespace quillmere::workbook {

// Opens an .xlsx workbook (a zip of XML parts). nullptr and error on failure.
std::unique_ptr<WorkbookSource> OpenXlsxSource(const std::string& path, std::string& error);

}  // namespace quillmere::workbook
