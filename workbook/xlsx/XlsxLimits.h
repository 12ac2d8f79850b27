#pragma once

#include <cstddef>

#include "workbook/ReaderLimits.h"

namespace quillmere::workbook {

// The bounds of an .xlsx's structure, beside those of every format
// (ReaderLimits.h): far beyond any real workbook, so that a small file that
// inflates into a flood of tiny elements fails instead of exhausting memory.
constexpr std::size_t kMaxSharedStrings = std::size_t{16} << 20;  // 16 Mi entries
constexpr std::size_t kMaxSheets = 65536;
constexpr std::size_t kMaxRelationships = 1 << 20;
constexpr int kMaxXmlDepth = 10000;
constexpr std::size_t kMaxMarkupLength = std::size_t{64} << 20;  // one tag, comment or CDATA section
constexpr std::size_t kMaxNumberFormats = 1 << 20;               // custom formats and cell styles each

}  // namespace quillmere::workbook
