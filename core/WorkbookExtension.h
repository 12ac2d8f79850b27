#pragma once

#include <string>

namespace quillmere {

// The extension of a path: from its last "." to the end, the "." included,
// provided no folder separator of this platform follows that dot ("/" here;
// on Windows also "\" and the drive's ":"); otherwise empty.
std::string PathExtension(const std::string& path);

// True when the path's extension is exactly ".xlsx" or ".xls": case counts,
// so ".XLSX" is refused.
bool HasWorkbookExtension(const std::string& path);

}  // namespace quillmere
