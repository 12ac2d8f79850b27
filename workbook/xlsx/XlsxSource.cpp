#include "XlsxSource.h"

namespace quillmere::workbook {

std::unique_ptr<WorkbookSource> OpenXlsxSource(const std::string&, std::string& error) {
    error = "the .xlsx reader is not built yet";
    return nullptr;
}

}  // namespace quillmere::workbook
