#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/export/XlsxSharedStrings.h"
#include "core/export/ZipPackageWriter.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// The worksheet part of a workbook of table (ECMA-376 Part 1, 18.3.1.99):
// rows 0 .. RowCount - 1 and columns 0 .. ColCount - 1 as sheet rows and
// columns from 1, every text a shared-string cell (its index in strings)
// in one of the text formats of XlsxCellStyle, a row without a text left
// out; row 0 frozen and carrying
// an autofilter that covers the table, the columns as wide as
// XlsxColumnWidths says and in the Text format themselves.
//
// Made in pieces of some tens of kilobytes, a few rows each, as the archive
// reads it (StreamedPart): its size is counted from the cells beforehand.
// Refers to table and strings, which must live and stay unchanged as long
// as this does.
class XlsxWorksheet final : public StreamedPart {
public:
    XlsxWorksheet(const TallyTable& table, const XlsxSharedStrings& strings);

    // The sheet's range, "$A$1:$D$28", as the autofilter's name in the
    // workbook part gives it.
    std::string FilterRange() const;

    std::uint64_t Size() const override { return size_; }
    void Restart() override;
    bool Next(std::string& out) override;

private:
    std::uint64_t RowSize(int row) const;
    void AppendRow(int row, std::string& out) const;

    const TallyTable& table_;
    const XlsxSharedStrings& strings_;
    int rows_;                          // rows that may hold a shown text
    std::vector<std::string> letters_;  // by column
    std::string head_;
    std::string tail_;
    std::uint64_t size_ = 0;
    int next_ = -1;  // -1: the head; a row; rows_: the tail; rows_ + 1: done
};

}  // namespace quillmere
