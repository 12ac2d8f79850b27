#pragma once

#include <string>

#include "TallyFrontEnd.h"

namespace quillmere {

// The extension of a path: from its last "." to the end, the "." included,
// provided no folder separator "/" follows that dot; otherwise empty.
std::string PathExtension(const std::string& path);

// True when the path's extension is exactly ".xlsx" or ".xls": case counts,
// so ".XLSX" is refused.
bool HasWorkbookExtension(const std::string& path);

// The first step of every command that takes a workbook: true when the path
// has a workbook extension. Otherwise the plain message
// "Excelファイルを指定してください。" has been shown and the answer is false;
// the file is not to be opened.
bool AcceptWorkbookExtension(const std::string& path, TallyFrontEnd& frontEnd);

}  // namespace quillmere
