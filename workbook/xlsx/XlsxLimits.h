#pragma once

#include <cstddef>

namespace quillmere::workbook {

// Bounds on what one workbook may make the reader hold, far beyond any real
// workbook (Excel's own sheet holds 1,048,576 rows), so that a small file
// that inflates into a flood of tiny elements fails instead of exhausting
// memory.
constexpr std::size_t kMaxCellsPerSheet = std::size_t{32} << 20;  // 32 Mi cells, 640 MiB stored
constexpr std::size_t kMaxSharedStrings = std::size_t{16} << 20;  // 16 Mi entries
constexpr std::size_t kMaxTextUnits = std::size_t{256} << 20;     // UTF-16 units per part: 512 MiB
constexpr std::size_t kMaxSheets = 65536;
constexpr std::size_t kMaxRelationships = 1 << 20;
constexpr int kMaxXmlDepth = 10000;
constexpr std::size_t kMaxMarkupLength = std::size_t{64} << 20;  // one tag, comment or CDATA section
constexpr std::size_t kMaxNumberFormats = 1 << 20;               // custom formats and cell styles each

}  // namespace quillmere::workbook
