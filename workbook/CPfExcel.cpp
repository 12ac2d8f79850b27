#include "CPfExcel.h"

#include "WorkbookSource.h"

namespace quillmere::workbook {

CPfExcel::CPfExcel(TextLocale locale) : locale_(std::move(locale)) {}

CPfExcel::~CPfExcel() { Close(); }

bool CPfExcel::Open(const std::string& fileName) {
    IsOpen = false;
    RowCount = -1;
    ColCount = -1;
    FileName = fileName;
    if (FileName.empty()) return false;
    source_ = OpenWorkbookSource(FileName, ErrorMessage);
    return IsOpen;
}

bool CPfExcel::SelectSheet(const std::u16string&) { return false; }

bool CPfExcel::ReadRow(int, std::vector<std::u16string>&) { return false; }

std::u16string CPfExcel::ReadCell(int, int) { return {}; }

void CPfExcel::Close() {
    IsOpen = false;
    sheet_.reset();
    source_.reset();
}

}  // namespace quillmere::workbook
