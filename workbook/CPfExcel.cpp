/*
 * Turns a workbook's current sheet into texts, by whole rows or single cells. Open gets a source
 * from the opener, loads and checks the active sheet, and only then stores both; SelectSheet later
 * swaps in another sheet of the same source. The row and cell calls find stored cells through the
 * sheet's row index, choose between the two value readings and convert with the locale. Texts that
 * are not stored strings pass through the one buffer scratch_, so such a view holds only until the
 * next conversion. Standard exceptions from loading and converting end as an ErrorMessage, while
 * those from a visitor reach the caller.
 */
#include "CPfExcel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "OpenWorkbookSource.h"
#include "platform/PathText.h"
#include "unicode/Utf8.h"
#include "workbook/sheet/CellReference.h"
#include "workbook/sheet/ErrorValue.h"
#include "workbook/text/SheetNameMatch.h"
#include "workbook/values/CellValueOf.h"
#include "workbook/values/CellValueText.h"

namespace quillmere::workbook {

namespace {

// Why a value has no text.
std::string NoTextReason(const CellValue& value) {
    // The answer is the end of a sentence: callers put the file name and the cell before it, as in
    // "cell B2 holds no value".
    if (value.Kind == CellKind::Error) {
        const std::string_view name = ErrorName(value.Flag);
        return "holds the error value " + std::string(name.empty() ? "an error" : name);
    }
    if (value.Kind == CellKind::Null) return "holds no value";
    return "holds a value that has no text";
}

// ReadRow walks RowStart without further checks: a reader that made a sheet
// whose row index does not fit its cells is caught here, once per sheet.
bool RowIndexFits(const SheetData& sheet) {
    // Row i owns the cells from RowStart[i] up to RowStart[i + 1], hence one entry more than there
    // are rows. With 3 rows and 5 cells, {0, 2, 2, 5} passes and leaves row 1 empty, while {0, 3,
    // 2, 5} fails because it falls.
    if (sheet.RowCount < 1 || sheet.ColCount < 1 ||
        sheet.RowStart.size() != static_cast<std::size_t>(sheet.RowCount) + 1)
        return false;
    for (std::size_t i = 1; i < sheet.RowStart.size(); ++i)
        if (sheet.RowStart[i] < sheet.RowStart[i - 1]) return false;
    // With the steps above never falling, these two ends keep each entry within Cells, so
    // iterators built from them stay in range.
    return sheet.RowStart.front() == 0 && sheet.RowStart.back() == sheet.Cells.size();
}

}  // namespace

// OpenWorkbookSource is overloaded; the lambda settles on the form that also gives the kind of
// failure.
CPfExcel::CPfExcel(TextLocale locale)
    : CPfExcel(std::move(locale),
               [](const std::filesystem::path& path, std::string& error, OpenFailure& failure) {
                   return OpenWorkbookSource(path, error, failure);
               }) {}

CPfExcel::CPfExcel(TextLocale locale, SourceOpener opener)
    : locale_(std::move(locale)), opener_(std::move(opener)) {}

// The failure argument is dropped and so stays None, which makes Open keep its own Unreadable.
CPfExcel::CPfExcel(TextLocale locale, MessageOnlyOpener opener)
    : CPfExcel(std::move(locale),
               [opener = std::move(opener)](const std::filesystem::path& path, std::string& error,
                                            OpenFailure&) { return opener(path, error); }) {}

CPfExcel::~CPfExcel() { Close(); }

// The sheet goes before the source because its texts may live there. The public fields are left
// alone, so Open and Close set IsOpen themselves.
void CPfExcel::Release() noexcept {
    sheet_.reset();
    source_.reset();
    sheetIndex_ = -1;
}

// The old workbook is let go before the name is looked at, so even an empty name closes it. The
// new source and sheet stay in locals until each check has passed; a return in between frees them
// and leaves the members empty.
bool CPfExcel::Open(const std::filesystem::path& fileName, const ReadProgress* progress) {
    IsOpen = false;
    RowCount = -1;
    ColCount = -1;
    Failure = OpenFailure::None;
    Release();
    FileName = platform::PathText(fileName);
    if (FileName.empty()) return false;
    // Every way out below before the end is a workbook that did not read;
    // the opener may say more precisely why.
    Failure = OpenFailure::Unreadable;
    try {
        std::string error;
        OpenFailure failure = OpenFailure::None;
        std::unique_ptr<WorkbookSource> source = opener_(fileName, error, failure);
        if (!source) {
            ErrorMessage = error.empty() ? FileName + ": the workbook cannot be opened" : error;
            // An opener that names no kind must not overwrite Unreadable with None, which would
            // read as success.
            if (failure != OpenFailure::None) Failure = failure;
            return false;
        }
        // This comes before the first LoadSheet, so that reading the active sheet can already be
        // stopped; the source keeps the watch for SelectSheet.
        source->WatchForStop(progress);
        const std::vector<SheetInfo>& sheets = source->Sheets();
        const int active = source->ActiveSheet();
        // The index must be proved in range before sheets[active] is touched below; a workbook
        // without sheets ends here too.
        if (active < 0 || static_cast<std::size_t>(active) >= sheets.size()) {
            ErrorMessage = FileName + ": the workbook has no active sheet";
            return false;
        }
        if (!sheets[active].IsWorksheet) {
            ErrorMessage = FileName + ": the active sheet \"" + Utf8FromUtf16(sheets[active].Name) +
                           "\" is not a worksheet";
            return false;
        }
        auto sheet = std::make_unique<SheetData>();
        if (!source->LoadSheet(active, *sheet, error)) {
            ErrorMessage = error.empty() ? FileName + ": the active sheet cannot be read" : error;
            return false;
        }
        if (!RowIndexFits(*sheet)) {
            ErrorMessage = FileName + ": the active sheet was read inconsistently";
            return false;
        }
        date1904_ = source->Date1904();
        // From here on nothing is refused: the members are filled together, and IsOpen turns true
        // only once the sheet and its counts are in place.
        source_ = std::move(source);
        sheet_ = std::move(sheet);
        sheetIndex_ = active;
        ColCount = sheet_->ColCount;
        RowCount = sheet_->RowCount;
        IsOpen = true;
        Failure = OpenFailure::None;
    } catch (const std::exception& e) {
        // Failure needs no change here, since it has been Unreadable from before the try.
        Release();
        ErrorMessage = FileName + ": " + e.what();
    }
    return IsOpen;
}

// With FileName "a.xls", the message "a.xls: cell B2 holds no value" becomes "cell B2 holds no
// value", but "cannot open a.xls: ..." does not begin with the name and comes back whole.
std::string CPfExcel::ErrorDetail() const {
    const std::string prefix = FileName + ": ";
    if (!FileName.empty() && ErrorMessage.starts_with(prefix)) return ErrorMessage.substr(prefix.size());
    return ErrorMessage;
}

// Works on the source that Open kept and replaces only the sheet, its index and the counts; the
// date system belongs to the workbook and stays. IsOpen and Failure are not touched, whatever the
// outcome.
bool CPfExcel::SelectSheet(const std::u16string& name) {
    try {
        if (!source_) {
            ErrorMessage = "no workbook is open to select the sheet \"" + Utf8FromUtf16(name) + "\" in";
            return false;
        }
        const std::vector<SheetInfo>& sheets = source_->Sheets();
        int found = -1;
        // The first match ends the search, so of several equal names the leftmost in the list
        // would win.
        for (std::size_t i = 0; i < sheets.size() && found < 0; ++i)
            if (SheetNamesEqual(sheets[i].Name, name)) found = static_cast<int>(i);
        if (found < 0) {
            ErrorMessage = FileName + ": there is no sheet named \"" + Utf8FromUtf16(name) + "\"";
            return false;
        }
        if (!sheets[found].IsWorksheet) {
            ErrorMessage =
                FileName + ": the sheet \"" + Utf8FromUtf16(sheets[found].Name) + "\" is not a worksheet";
            return false;
        }
        if (found == sheetIndex_) return true;  // already read
        // Loading into a separate object is what keeps the previous sheet usable when the reading
        // fails or is stopped.
        auto sheet = std::make_unique<SheetData>();
        std::string error;
        if (!source_->LoadSheet(found, *sheet, error)) {
            ErrorMessage = error.empty() ? FileName + ": the sheet cannot be read" : error;
            return false;
        }
        if (!RowIndexFits(*sheet)) {
            ErrorMessage = FileName + ": the sheet was read inconsistently";
            return false;
        }
        // The previous sheet is freed here, so views into its own storage end with it. A visitor
        // must therefore not select another sheet while a row is being walked.
        sheet_ = std::move(sheet);
        sheetIndex_ = found;
        ColCount = sheet_->ColCount;
        RowCount = sheet_->RowCount;
        return true;
    } catch (const std::exception& e) {
        ErrorMessage = FileName + ": " + e.what();
        return false;
    }
}

// Walks the columns of the used range and the stored cells of the row side by side, so that a
// column without a stored cell still gets its entry and positions in list match columns.
bool CPfExcel::ReadRow(int index, std::vector<std::u16string>& list) {
    if (!IsOpen || !sheet_) return false;
    try {
        const SheetData& sheet = *sheet_;
        if (index < 0 || index >= sheet.RowCount) {
            ErrorMessage = FileName + ": row " + std::to_string(index) + " is outside the used range of " +
                           std::to_string(sheet.RowCount) + " rows";
            return false;
        }
        // A range one column wide hands over a single value, not a row.
        if (sheet.ColCount == 1) return false;

        // Grow geometrically even when the caller gathers many rows in one list.
        const std::size_t needed = list.size() + static_cast<std::size_t>(sheet.ColCount);
        // Reserving just the needed room for each row would move the whole list each time. With
        // 100 texts in a capacity of 100 and 10 columns, needed is 110 but 200 are reserved.
        if (list.capacity() < needed) list.reserve(std::max(needed, 2 * list.capacity()));

        // index + 1 is a valid entry even for the last row, as RowIndexFits has checked.
        auto cell = sheet.Cells.begin() + sheet.RowStart[index];
        const auto end = sheet.Cells.begin() + sheet.RowStart[index + 1];
        for (int k = 0; k < sheet.ColCount; ++k) {
            const auto col = static_cast<std::uint32_t>(sheet.FirstCol + k);
            const StoredCell* stored = nullptr;
            // The cursor moves only on a match, which relies on cells in ascending column order.
            // With FirstCol 2, ColCount 3 and cells in columns 2 and 4, the three steps yield a
            // cell, nullptr and a cell.
            if (cell != end && cell->Col == col) stored = &*cell++;
            const CellValue value = Value2Of(sheet, stored);
            // The text is built in its place in the list; if the value has no text, the entry is
            // taken out again so that only the cells before it remain.
            list.emplace_back();
            if (!AppendCellValueText(value, locale_, list.back())) {
                list.pop_back();
                ErrorMessage = FileName + ": cell " + FormatCellReference(sheet.FirstRow + index, col) + " " +
                               NoTextReason(value);
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        ErrorMessage = FileName + ": " + e.what();
        return false;
    }
}

// Only the Value reading needs date1904_; both Value2 readings go through Value2Of and differ just
// in what happens to an error value.
bool CPfExcel::TextOf(const SheetData& sheet, const StoredCell* cell, Reading reading, int row,
                      std::uint32_t col) {
    scratch_.clear();
    CellValue value;
    try {
        value = reading == Reading::Value ? ValueOf(sheet, cell, date1904_) : Value2Of(sheet, cell);
        if (AppendCellValueText(value, locale_, scratch_)) return true;
        if (reading == Reading::Value2Named && value.Kind == CellKind::Error) {
            // As the sheet shows it; the newer errors a file does not name
            // for us all look alike.
            const std::string_view name = ErrorName(value.Flag);
            scratch_ = Utf16FromUtf8(name.empty() ? std::string_view("#ERROR!") : name);
            return true;
        }
        ErrorMessage = FileName + ": cell " + FormatCellReference(row, col) + " " + NoTextReason(value);
    } catch (const std::exception& e) {
        ErrorMessage = FileName + ": " + e.what();
    }
    // Drops whatever a failed conversion left behind: VisitCells and Cell ignore the answer and
    // rely on an empty scratch_ to mean no text.
    scratch_.clear();
    return false;
}

// A shared string with Index 7 gives Shared 7, whereas a local string or a converted value gives
// kNotShared. The caller must use or copy a converted text before the next cell is read.
bool CPfExcel::CellTextOf(const SheetData& sheet, const StoredCell& cell, Reading reading, int row,
                          CellText& text) {
    // A text is its own text in every reading: handed over where it is
    // kept, without a copy. Most cells of a survey are texts.
    if (cell.Type == StoredType::SharedString || cell.Type == StoredType::LocalString) {
        text.Text = sheet.StringOf(cell);
        text.Shared = cell.Type == StoredType::SharedString ? cell.Index : CellText::kNotShared;
        return true;
    }
    text.Shared = CellText::kNotShared;
    const bool converted = TextOf(sheet, &cell, reading, row, cell.Col);
    text.Text = scratch_;
    return converted;
}

// Goes straight through the stored cells, so columns without one cost nothing. The visitor must
// not call Cell in Plain mode or another row walk and then go on using its text, because those may
// refill scratch_.
bool CPfExcel::ReadRowCells(int index, const CellVisitor& visit) {
    if (!IsOpen || !sheet_) return false;
    const SheetData& sheet = *sheet_;
    if (index < 0 || index >= sheet.RowCount) {
        ErrorMessage = FileName + ": row " + std::to_string(index) + " is outside the used range of " +
                       std::to_string(sheet.RowCount) + " rows";
        return false;
    }
    if (sheet.ColCount == 1) return false;  // as ReadRow: a single value, not a row
    for (std::uint32_t i = sheet.RowStart[index]; i < sheet.RowStart[index + 1]; ++i) {
        const StoredCell& cell = sheet.Cells[i];
        CellText text;
        // One cell without a text ends the row here, unlike in VisitCells, which passes over it.
        if (!CellTextOf(sheet, cell, Reading::Value2, sheet.FirstRow + index, text)) return false;
        // Outside CellTextOf: what the caller does with the text is the caller's.
        if (!text.Text.empty()) visit(static_cast<int>(cell.Col) - sheet.FirstCol, text.Text);
    }
    return true;
}

void CPfExcel::ReadCellsOfRow(int row, int first, int last, const CellVisitor& visit) {
    VisitRow(row, first, last, CellTextMode::Formatted, visit);
}

// The sheet is tested first because Close leaves RowCount and ColCount at their last values.
UsedRange CPfExcel::Range() const {
    if (!sheet_) return {};
    return {sheet_->FirstRow, sheet_->FirstCol, RowCount, ColCount};
}

// Shared by both row visitors. It takes sheet coordinates: with FirstRow 5, sheet row 7 is index 2
// of the row index, and rows outside the used range visit nothing.
template <typename Visit>
void CPfExcel::VisitCells(int row, int first, int last, CellTextMode mode, const Visit& visit) {
    if (!sheet_) return;
    const SheetData& sheet = *sheet_;
    const int i = row - sheet.FirstRow;
    if (i < 0 || i >= sheet.RowCount) return;
    const Reading reading = mode == CellTextMode::Plain ? Reading::Value2Named : Reading::Value;
    const auto end = sheet.Cells.begin() + sheet.RowStart[i + 1];
    // A binary search for the first wanted column, which needs the cells sorted by column: with
    // cells in columns 2, 5 and 9, first 3 and last 8, only column 5 is visited. Raising first to
    // 1 keeps a negative one from becoming a huge unsigned number.
    auto cell = std::lower_bound(sheet.Cells.begin() + sheet.RowStart[i], end,
                                 static_cast<std::uint32_t>(std::max(first, 1)),
                                 [](const StoredCell& c, std::uint32_t k) { return c.Col < k; });
    // Compared as long long, a negative last stays negative and ends the loop at once.
    for (; cell != end && static_cast<long long>(cell->Col) <= last; ++cell) {
        CellText text;
        // The answer is not needed: a cell that does not convert has left its message and an empty
        // text, which the next test skips.
        CellTextOf(sheet, *cell, reading, row, text);
        if (!text.Text.empty()) visit(static_cast<int>(cell->Col), text);
    }
}

// Passes on the text alone; VisitRowTexts also hands over the shared index.
void CPfExcel::VisitRow(int row, int first, int last, CellTextMode mode, const CellVisitor& visit) {
    VisitCells(row, first, last, mode, [&visit](int col, const CellText& text) { visit(col, text.Text); });
}

void CPfExcel::VisitRowTexts(int row, int first, int last, CellTextMode mode, const CellTextVisitor& visit) {
    VisitCells(row, first, last, mode, visit);
}

// SharedTextCount is 0 without a sheet or a table, so the test also guards both dereferences.
std::u16string_view CPfExcel::SharedText(std::size_t index) const {
    return index < SharedTextCount() ? (*sheet_->SharedStrings)[index] : std::u16string_view();
}

std::size_t CPfExcel::SharedTextCount() const {
    return sheet_ && sheet_->SharedStrings ? sheet_->SharedStrings->size() : 0;
}

// Plain mode goes through scratch_ and returns a copy, which later reads do not disturb. A
// position outside the sheet gives the empty text without a message, while Formatted leaves one
// through ReadCell.
std::u16string CPfExcel::Cell(int row, int col, CellTextMode mode) {
    if (mode == CellTextMode::Formatted) return ReadCell(row, col);
    if (!sheet_ || !IsSheetCell(row, col)) return {};
    TextOf(*sheet_, sheet_->Find(row, col), Reading::Value2Named, row, static_cast<std::uint32_t>(col));
    return scratch_;
}

// Builds the text in a string of its own and leaves scratch_ alone, so a view that a visitor holds
// survives this call.
std::u16string CPfExcel::ReadCell(int row, int col) {
    std::u16string text;
    try {
        if (!sheet_) {
            ErrorMessage = "no sheet is open to read the cell (" + std::to_string(row) + ", " +
                           std::to_string(col) + ") from";
            return text;
        }
        if (!IsSheetCell(row, col)) {
            ErrorMessage = FileName + ": the cell (" + std::to_string(row) + ", " + std::to_string(col) +
                           ") is outside the sheet";
            return text;
        }
        const CellValue value = ValueOf(*sheet_, sheet_->Find(row, col), date1904_);
        if (!AppendCellValueText(value, locale_, text))
            ErrorMessage = FileName + ": cell " + FormatCellReference(row, col) + " " + NoTextReason(value);
    } catch (const std::exception& e) {
        text.clear();
        ErrorMessage = FileName + ": " + e.what();
    }
    return text;
}

// The counts, FileName, ErrorMessage and Failure keep their last values, so a message can still be
// read after closing.
void CPfExcel::Close() {
    IsOpen = false;
    Release();
}

}  // namespace quillmere::workbook
