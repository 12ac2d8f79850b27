#pragma once

#include <optional>

#include "core/messages/Language.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// What one worksheet holds (Excel's specifications and limits): a text
// longer than this, in UTF-16 units as Excel counts, is cut when Excel
// opens the file, and more rows or columns are not read at all.
inline constexpr int kMaxXlsxRows = 1'048'576;
inline constexpr int kMaxXlsxCols = 16'384;
inline constexpr std::size_t kMaxXlsxCellLength = 32'767;

// The message refusing to write table as a workbook because it has more rows
// or columns than a worksheet, or a cell longer than one holds (the first
// such cell, by row then column, named by its reference and its length);
// nullopt when the workbook would hold the table whole. In language.
std::optional<Text> XlsxLimitMessage(const TallyTable& table, Language language);

}  // namespace quillmere
