#include "XlsSource.h"

namespace quillmere::workbook {

std::unique_ptr<WorkbookSource> OpenXlsSource(const std::string&, std::string& error) {
    error = "the .xls reader is not built yet";
    return nullptr;
}

}  // namespace quillmere::workbook
