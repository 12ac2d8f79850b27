#include "XlsxWorksheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/export/XlsxColumnWidths.h"
#include "core/export/XlsxWorkbookParts.h"
#include "workbook/sheet/CellReference.h"

namespace quillmere {

namespace {

constexpr std::size_t kPieceSize = 64 * 1024;

// A row, and its cells: <row r="7"><c s="1" t="s"><v>12</v></c><c r="D7" ...
// A cell carries its reference only after a gap: without one it is in the
// column after the cell before it (ECMA-376 Part 1, 18.3.1.4), as Excel and
// LibreOffice read it. Rows alike from one to the next then compress to a
// third of the size, and in half the time, than when each names its row.
constexpr std::string_view kRowStart = "<row r=\"";
constexpr std::string_view kRowOpened = "\">";
constexpr std::string_view kRowEnd = "</row>";
constexpr std::string_view kNextCellStart = "<c s=\"";
constexpr std::string_view kCellStart = "<c r=\"";
constexpr std::string_view kCellStyle = "\" s=\"";
constexpr std::string_view kCellValue = "\" t=\"s\"><v>";
constexpr std::string_view kCellEnd = "</v></c>";

std::size_t Digits(std::uint64_t value) {
    std::size_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

void AppendNumber(std::uint64_t value, std::string& out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A column's width as the file keeps it: Excel's unit is the width of a
// digit, plus the cell's margins, five pixels beside a digit of seven in
// the default font, in 1/256ths (ECMA-376 Part 1, 18.3.1.13).
std::string StoredWidth(double digits) {
    const double stored = std::trunc((digits * 7 + 5) / 7 * 256) / 256;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, stored).ptr;
    return std::string(text, end);
}

}  // namespace

XlsxWorksheet::XlsxWorksheet(const TallyTable& table, const XlsxSharedStrings& strings)
    : table_(table), strings_(strings), rows_(std::min(table.RowCount(), table.StoredRowCount())) {
    const int cols = table.ColCount();
    letters_.reserve(cols);
    for (int col = 0; col < cols; ++col) letters_.push_back(workbook::ColumnLetters(col + 1));

    // The used range, from A1 to the last row and column with a text.
    int lastRow = 0;
    std::uint32_t lastCol = 0;
    std::uint64_t rowsSize = 0;
    for (int row = 0; row < rows_; ++row) {
        const std::uint64_t size = RowSize(row);
        if (size == 0) continue;
        rowsSize += size;
        lastRow = row;
        for (const HeldCell& cell : table.HeldCells(row)) {
            if (cell.Col >= static_cast<std::uint32_t>(cols)) break;
            lastCol = std::max(lastCol, cell.Col);
        }
    }

    const std::vector<double> widths = XlsxColumnWidths(table);
    const char textStyle = static_cast<char>(XlsxCellStyle::Text);
    head_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    head_ += "<dimension ref=\"A1";
    if (lastRow > 0 || lastCol > 0) head_ += ":" + workbook::FormatCellReference(lastRow + 1, lastCol + 1);
    head_ += "\"/>";
    // The heading row stays in view as the rows scroll.
    head_ +=
        "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
        "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
        "<selection pane=\"bottomLeft\" activeCell=\"A2\" sqref=\"A2\"/></sheetView></sheetViews>";
    head_ += "<sheetFormatPr defaultRowHeight=\"15\"/><cols>";
    for (int col = 0; col < cols; ++col) {
        const std::string number = std::to_string(col + 1);
        head_ += "<col min=\"" + number + "\" max=\"" + number + "\" width=\"" + StoredWidth(widths[col]) +
                 "\" style=\"" + textStyle + "\" customWidth=\"1\"/>";
    }
    head_ += "</cols><sheetData>";
    tail_ = "</sheetData><autoFilter ref=\"A1:" +
            workbook::FormatCellReference(table.RowCount(), static_cast<std::uint32_t>(cols)) +
            "\"/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
            "footer=\"0.3\"/></worksheet>";
    size_ = head_.size() + rowsSize + tail_.size();
}

std::string XlsxWorksheet::FilterRange() const {
    // Both ends absolute: "$A$1:$D$28".
    const std::string end =
        workbook::FormatCellReference(table_.RowCount(), static_cast<std::uint32_t>(table_.ColCount()));
    const std::size_t digits = end.find_first_of("0123456789");
    return "$A$1:$" + end.substr(0, digits) + "$" + end.substr(digits);
}

// What AppendRow writes, counted instead; 0 for a row without a text, which
// the sheet leaves out.
std::uint64_t XlsxWorksheet::RowSize(int row) const {
    const auto cols = static_cast<std::uint32_t>(table_.ColCount());
    const std::size_t rowDigits = Digits(static_cast<std::uint64_t>(row) + 1);
    std::uint64_t size = 0;
    std::uint32_t next = 0;  // the column of a cell without a reference
    for (const HeldCell& cell : table_.HeldCells(row)) {
        if (cell.Col >= cols) break;
        size += cell.Col == next
                    ? kNextCellStart.size()
                    : kCellStart.size() + letters_[cell.Col].size() + rowDigits + kCellStyle.size();
        size += 1 + kCellValue.size() + Digits(strings_.IndexOf(cell.Id)) + kCellEnd.size();
        next = cell.Col + 1;
    }
    if (size == 0) return 0;
    return size + kRowStart.size() + rowDigits + kRowOpened.size() + kRowEnd.size();
}

void XlsxWorksheet::AppendRow(int row, std::string& out) const {
    const auto cols = static_cast<std::uint32_t>(table_.ColCount());
    const auto cells = table_.HeldCells(row);
    if (cells.empty() || cells.front().Col >= cols) return;
    char rowNumber[16];
    const std::string_view rowText(rowNumber,
                                   std::to_chars(rowNumber, rowNumber + sizeof rowNumber, row + 1).ptr);
    out += kRowStart;
    out += rowText;
    out += kRowOpened;
    std::uint32_t next = 0;
    for (const HeldCell& cell : cells) {
        if (cell.Col >= cols) break;
        const std::uint32_t index = strings_.IndexOf(cell.Id);
        const bool wraps = strings_.HasLineBreak(index);
        const XlsxCellStyle style = row == 0
                                        ? (wraps ? XlsxCellStyle::WrappedHeading : XlsxCellStyle::Heading)
                                        : (wraps ? XlsxCellStyle::WrappedText : XlsxCellStyle::Text);
        if (cell.Col == next) {
            out += kNextCellStart;
        } else {
            out += kCellStart;
            out += letters_[cell.Col];
            out += rowText;
            out += kCellStyle;
        }
        next = cell.Col + 1;
        out += static_cast<char>(style);
        out += kCellValue;
        AppendNumber(index, out);
        out += kCellEnd;
    }
    out += kRowEnd;
}

void XlsxWorksheet::Restart() { next_ = -1; }

bool XlsxWorksheet::Next(std::string& out) {
    if (next_ > rows_) return false;
    if (next_ == -1) {
        out += head_;
    } else {
        const std::size_t start = out.size();
        while (next_ < rows_ && out.size() - start < kPieceSize) AppendRow(next_++, out);
        if (next_ < rows_) return true;
        out += tail_;
    }
    ++next_;
    return true;
}

}  // namespace quillmere
