#include "CsvSheet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "CsvFieldReader.h"

namespace quillmere::workbook {

namespace {

// 1048576 as "1,048,576", as messages write counts.
std::string Grouped(std::size_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(digits.begin() + i, ',');
    return digits;
}

}  // namespace

bool ReadCsvSheet(std::u16string_view text, char16_t separator, const CsvLimits& limits, SheetData& sheet,
                  StringTable& texts, std::string& error) {
    // Counts are ints, cell indexes 32-bit and columns as many as a stored
    // cell holds, whatever limits a caller sets.
    const std::size_t maxRows = std::min<std::size_t>(limits.MaxRows, std::numeric_limits<int>::max());
    const std::size_t maxCols = std::min<std::size_t>(limits.MaxCols, kMaxStoredCol);
    const std::size_t maxCells =
        std::min<std::size_t>(limits.MaxCells, std::numeric_limits<std::uint32_t>::max() - texts.size());

    // The text is held while it is split; its fields' texts are never
    // longer than it.
    MemoryBudget budget(limits.MaxMemory);
    const auto refused = [&](std::size_t row) {
        error = (row > 0 ? "row " + Grouped(row) + ": " : std::string()) + budget.Refusal();
        return false;
    };
    if (!budget.Take(text.size() * sizeof(char16_t)) || !budget.MakeRoom(texts.Pending(), text.size()))
        return refused(0);

    sheet = SheetData{};
    sheet.RowStart.assign(1, 0);  // RowStart gains an entry as each line ends
    std::size_t row = 0;          // lines begun
    std::size_t col = 0;          // fields read of the current line
    std::size_t lastRow = 0, lastCol = 0;
    TextUnits& pending = texts.Pending();
    CsvFieldReader reader(text, separator);
    for (;;) {
        const std::size_t before = pending.size();
        bool endsLine = false;
        if (!reader.Next(pending, endsLine)) break;
        if (col == 0 && ++row > maxRows) {
            error =
                "row " + Grouped(row) + ": more than " + Grouped(maxRows) + " rows, the most a sheet holds";
            return false;
        }
        if (++col > maxCols) {
            error = "row " + Grouped(row) + ": more than " + Grouped(maxCols) +
                    " fields, the most columns a sheet holds";
            return false;
        }
        if (pending.size() != before) {
            if (sheet.Cells.size() >= maxCells) {
                error = "row " + Grouped(row) + ": more than " + Grouped(maxCells) +
                        " fields with text in the file";
                return false;
            }
            if (!texts.MakeRoom(0, budget) || !budget.MakeRoom(sheet.Cells, 1)) return refused(row);
            StoredCell cell;
            cell.Col = static_cast<std::uint16_t>(col);
            cell.Type = StoredType::SharedString;
            cell.Index = static_cast<std::uint32_t>(texts.size());
            texts.EndText();
            sheet.Cells.push_back(cell);
            lastRow = row;
            lastCol = std::max(lastCol, col);
        }
        if (endsLine) {
            if (!budget.MakeRoom(sheet.RowStart, 1)) return refused(row);
            sheet.RowStart.push_back(static_cast<std::uint32_t>(sheet.Cells.size()));
            col = 0;
        }
    }

    sheet.RowCount = static_cast<int>(std::max<std::size_t>(lastRow, 1));
    sheet.ColCount = static_cast<int>(std::max<std::size_t>(lastCol, 1));
    // Lines after the last text hold no cells: their entries go.
    sheet.RowStart.resize(static_cast<std::size_t>(sheet.RowCount) + 1, 0);
    sheet.Cells.shrink_to_fit();
    sheet.RowStart.shrink_to_fit();
    texts.ShrinkToFit();
    sheet.SharedStrings = &texts;
    return true;
}

}  // namespace quillmere::workbook
