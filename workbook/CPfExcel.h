#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/OpenFailure.h"
#include "workbook/ReadProgress.h"
#include "workbook/SheetCells.h"
#include "workbook/sheet/SheetData.h"
#include "workbook/text/TextLocale.h"

namespace quillmere::workbook {

class WorkbookSource;

// Reads one workbook file: the used range of a sheet, whole rows of it as
// texts, and single sheet cells as texts. Each command makes its own reader,
// opens one file, reads, and lets it go; nothing is shared.
//
// No failure leaves the reader: an operation that fails answers false or the
// empty text and leaves its message in ErrorMessage, which is never cleared.
//
// The tally reads it through SheetCells, in sheet coordinates; the calls of
// its own (ReadRow, ReadRowCells, ReadCell) are those of the dump command.
class CPfExcel : public SheetCells {
public:
    // Opens a workbook file as OpenWorkbookSource does: nullptr, a message
    // and the kind of failure. Tests put their own sources in its place.
    using SourceOpener = std::function<std::unique_ptr<WorkbookSource>(
        const std::filesystem::path& path, std::string& error, OpenFailure& failure)>;

    explicit CPfExcel(TextLocale locale = {});
    CPfExcel(TextLocale locale, SourceOpener opener);
    // An opener that gives only the message: its failures are of no known
    // kind (OpenFailure::Unreadable).
    using MessageOnlyOpener =
        std::function<std::unique_ptr<WorkbookSource>(const std::filesystem::path& path, std::string& error)>;
    CPfExcel(TextLocale locale, MessageOnlyOpener opener);
    ~CPfExcel() override;  // runs Close
    CPfExcel(const CPfExcel&) = delete;
    CPfExcel& operator=(const CPfExcel&) = delete;

    // Opens the workbook at fileName and reads the
    // used range of its active sheet. False for an empty name (nothing is
    // read, ErrorMessage untouched), a file that is not a workbook, or an
    // active sheet that is not a worksheet; the counts are then -1, the
    // reader holds nothing and Failure says what kind of failure it was
    // (None after an Open that answered true). A workbook opened before is
    // let go first. While this workbook's sheets are read, here and by
    // SelectSheet, they ask progress (when not null) now and then whether to
    // stop; a reading it stops answers false. progress must outlive the
    // workbook's opening (until Close or the next Open).
    bool Open(const std::filesystem::path& fileName, const ReadProgress* progress = nullptr);

    // ErrorMessage without the file name it starts with, for a message that
    // names the file itself.
    std::string ErrorDetail() const;

    // Makes the worksheet of that name current (names compare without regard
    // to case). False when there is none, when that sheet is a chart sheet or
    // does not read, or when no workbook is open: the previous sheet, its
    // counts and used range stay current.
    bool SelectSheet(const std::u16string& name) override;

    // Used-range counts of the current sheet; -1 until read.
    int GetColCount() const { return ColCount; }
    int GetRowCount() const { return RowCount; }
    // The sheet row and column of the used range's top-left cell, from 1;
    // -1 while no sheet is read.
    int GetFirstRow() const { return sheet_ ? sheet_->FirstRow : -1; }
    int GetFirstCol() const { return sheet_ ? sheet_->FirstCol : -1; }

    // Appends the texts of used-range row index (from 0), read as "Value2"
    // (dates and currency as plain numbers), to list and answers true. False
    // when not open, when the used range is one column wide (nothing
    // appended), when index is outside the used range, or when a cell does
    // not convert (an error value): the texts of the cells before it stay
    // appended.
    bool ReadRow(int index, std::vector<std::u16string>& list);

    // The used range of the current sheet; -1 in all four while none is read.
    UsedRange Range() const override;

    // ReadRow without the empty cells: visit(k, text) for each cell of
    // used-range row index that has a non-empty text, in column order, k
    // counted from 0 at the used range's first column. Its cost follows the
    // cells the row holds, not the width of the used range. Answers as
    // ReadRow does; when a cell does not convert, the cells before it have
    // been visited.
    bool ReadRowCells(int index, const CellVisitor& visit);

    // ReadCell over the cells sheet row `row` holds from column first to last
    // (sheet coordinates, from 1): visit(col, text) for each one whose text
    // is not empty, in column order. A cell whose value has no text is passed
    // over with its message in ErrorMessage, as ReadCell leaves it. Nothing
    // is visited before Open, outside the sheet or in a row without cells.
    void ReadCellsOfRow(int row, int first, int last, const CellVisitor& visit);

    // SheetCells: the cells of a row or one cell in either mode. Formatted
    // reads as ReadCellsOfRow and ReadCell do; Plain as ReadRow does, but an
    // error value reads as its name (an error value whose name the file
    // does not keep as "#ERROR!"), so that no row ends at one.
    void VisitRow(int row, int first, int last, CellTextMode mode, const CellVisitor& visit) override;
    void VisitRowTexts(int row, int first, int last, CellTextMode mode,
                       const CellTextVisitor& visit) override;
    std::size_t SharedTextCount() const override;
    std::u16string_view SharedText(std::size_t index) const override;
    std::size_t HeldCellCount() const override { return sheet_ ? sheet_->Cells.size() : 0; }
    std::u16string Cell(int row, int col, CellTextMode mode) override;

    // The text of sheet cell (row, col), both from 1, read as "Value" (dates
    // and currency by their format); the empty text on any failure: an error
    // value, a position outside the sheet, no sheet (before Open, after a
    // failed Open or after Close).
    std::u16string ReadCell(int row, int col);

    // Lets go of the workbook. Safe to call any number of times.
    void Close();

    // The fields callers may look at. FileName is the name Open was given,
    // as text (platform::PathText).
    std::string FileName;
    std::string ErrorMessage;
    OpenFailure Failure = OpenFailure::None;  // of the last Open
    bool IsOpen = false;
    int ColCount = -1;
    int RowCount = -1;

private:
    // Lets go of the workbook and the sheet; the fields stay.
    void Release() noexcept;
    // How the calls read a value: as ReadRow ("Value2"), as ReadCell
    // ("Value"), or as ReadRow with error values named.
    enum class Reading { Value2, Value, Value2Named };
    // The text of a stored cell (nullptr: none) of sheet row `row` into
    // scratch_. False, with the message, when the value has no text.
    bool TextOf(const SheetData& sheet, const StoredCell* cell, Reading reading, int row, std::uint32_t col);
    // The text of a stored cell of sheet row `row`: a string where the sheet
    // keeps it, without a copy, any other value in scratch_. False, with the
    // message, when the value has no text.
    bool CellTextOf(const SheetData& sheet, const StoredCell& cell, Reading reading, int row, CellText& text);
    // visit(col, text) for each cell of sheet row `row` from column first to
    // last whose text is not empty.
    template <typename Visit>
    void VisitCells(int row, int first, int last, CellTextMode mode, const Visit& visit);

    TextLocale locale_;
    SourceOpener opener_;
    // Declared before sheet_, whose texts it may own, so that it goes last.
    std::unique_ptr<WorkbookSource> source_;
    std::unique_ptr<SheetData> sheet_;  // the current sheet
    int sheetIndex_ = -1;               // its index in source_->Sheets()
    bool date1904_ = false;
    std::u16string scratch_;  // the text of the cell being visited
};

}  // namespace quillmere::workbook
