#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quillmere::workbook {

// How a cell's value becomes text.
enum class CellTextMode {
    // Dates and currency as plain numbers ("Value2"); an error value as its
    // name, such as "#N/A": the rows of a roster.
    Plain,
    // Dates and currency by their number format ("Value"); an error value has
    // no text: the cells of responses.
    Formatted,
};

// The used range of a sheet: its top-left cell (sheet row and column, from
// 1) and its counts; all four -1 while no sheet is read.
struct UsedRange {
    int FirstRow = -1;
    int FirstCol = -1;
    int RowCount = -1;
    int ColCount = -1;

    int LastRow() const { return FirstRow + RowCount - 1; }
    int LastCol() const { return FirstCol + ColCount - 1; }
};

// A cell's text and, when it is one of the workbook's shared strings, which
// one. An index stands for the same text as long as the workbook is open,
// whichever sheet is current, so a caller that keeps texts of its own can
// take each shared string in once instead of once for every cell that
// shows it.
struct CellText {
    static constexpr std::uint32_t kNotShared = UINT32_MAX;

    std::u16string_view Text;
    std::uint32_t Shared = kNotShared;  // below SharedTextCount(), or kNotShared
};

// The current sheet of an open workbook, as the tally reads it. Rows and
// columns are sheet coordinates, from 1 (A1 is row 1, column 1), everywhere.
// Nothing here fails: what cannot be read reads as no text.
class SheetCells {
public:
    // Receives a cell's sheet column and its text, which is valid only
    // during the call.
    using CellVisitor = std::function<void(int col, std::u16string_view text)>;
    // The same with the text's shared-string index.
    using CellTextVisitor = std::function<void(int col, const CellText& text)>;

    virtual ~SheetCells() = default;

    virtual UsedRange Range() const = 0;

    // Makes the worksheet of that name current (names compare without
    // regard to case); false leaves the current sheet as it is.
    virtual bool SelectSheet(const std::u16string& name) = 0;

    // visit(col, text) for each cell of sheet row `row` from column first to
    // last that has a non-empty text, in column order. Its cost follows the
    // cells the row holds, not the width asked for.
    virtual void VisitRow(int row, int first, int last, CellTextMode mode, const CellVisitor& visit) = 0;

    // VisitRow, with each text's shared-string index where it has one. A
    // sheet that keeps no shared strings visits every text as kNotShared.
    virtual void VisitRowTexts(int row, int first, int last, CellTextMode mode,
                               const CellTextVisitor& visit) {
        VisitRow(row, first, last, mode, [&visit](int col, std::u16string_view text) { visit(col, {text}); });
    }
    // The number of shared strings of the open workbook: every index
    // VisitRowTexts gives is below it.
    virtual std::size_t SharedTextCount() const { return 0; }
    // The text of shared string index (below SharedTextCount()), for a
    // caller that gets ready for texts before their cells come up; empty
    // for a sheet that keeps none.
    virtual std::u16string_view SharedText(std::size_t /*index*/) const { return {}; }
    // The number of cells the current sheet holds, each with a value or
    // only a style; 0 when unknown.
    virtual std::size_t HeldCellCount() const { return 0; }

    // The text of one cell; empty when it has none.
    virtual std::u16string Cell(int row, int col, CellTextMode mode) = 0;
};

}  // namespace quillmere::workbook
