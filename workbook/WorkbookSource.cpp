/*
 * Refuses every path: the caller gets nullptr and the reason in error each time.
 */
#include "WorkbookSource.h"

namespace quillmere::workbook {

std::unique_ptr<WorkbookSource> OpenWorkbookSource(const std::string& path, std::string& error) {
    (void)path;
    error = "no workbook reader is built yet";
    return nullptr;
}

}  // namespace quillmere::workbook
