#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SheetData.h"
#include "TextLocale.h"

namespace quillmere::workbook {

class WorkbookSource;

// Reads one workbook file: the used range of a sheet, whole rows of it as
// texts, and single sheet cells as texts. Each command makes its own reader,
// opens one file, reads, and lets it go; nothing is shared.
//
// No failure leaves the reader: an operation that fails answers false or the
// empty text and leaves its message in ErrorMessage, which is never cleared.
class CPfExcel {
public:
    explicit CPfExcel(TextLocale locale = {});
    ~CPfExcel();  // runs Close
    CPfExcel(const CPfExcel&) = delete;
    CPfExcel& operator=(const CPfExcel&) = delete;

    // Opens the workbook at fileName (native file-system bytes) and reads the
    // used range of its active sheet. False for an empty name (nothing is
    // read), a file that is not a workbook, or an active sheet that is not a
    // worksheet.
    bool Open(const std::string& fileName);

    // Makes the worksheet of that name current (names compare without regard
    // to case). False when there is none: the previous sheet stays current.
    bool SelectSheet(const std::u16string& name);

    // Used-range counts of the current sheet; -1 until read.
    int GetColCount() const { return ColCount; }
    int GetRowCount() const { return RowCount; }

    // Appends the texts of used-range row index (from 0), read as "Value2"
    // (dates and currency as plain numbers), to list and answers true. False
    // when not open, when the used range is one column wide (nothing
    // appended), or when a cell does not convert (an error value): the texts
    // of the cells before it stay appended.
    bool ReadRow(int index, std::vector<std::u16string>& list);

    // The text of sheet cell (row, col), both from 1, read as "Value" (dates
    // and currency by their format); the empty text on any failure.
    std::u16string ReadCell(int row, int col);

    // Lets go of the workbook. Safe to call any number of times.
    void Close();

    // The fields callers may look at.
    std::string FileName;
    std::string ErrorMessage;
    bool IsOpen = false;
    int ColCount = -1;
    int RowCount = -1;

private:
    TextLocale locale_;
    std::unique_ptr<WorkbookSource> source_;
    std::unique_ptr<SheetData> sheet_;  // the current sheet
};

}  // namespace quillmere::workbook
