#pragma once

#include <cstddef>
#include <cstdint>

namespace quillmere::workbook {

// What one file may make the reader hold, in one place for every format, so
// that a small file that would unfold into gigabytes (a zip inflates a
// thousandfold, a CSV line can hold millions of fields) is refused while it
// is read, never by the system's allocator.
//
// The memory budget is the bound that counts: every buffer that grows with
// what the file holds takes its room from it first (MemoryBudget). The
// counts after it only keep the reader's indexes within their widths; each
// lies beyond what the budget admits, so the budget refuses first.

// The cells, texts and shared strings of one sheet being read. Far beyond a
// roster or a survey export (100,000 rows of 25 columns take some 30 MiB);
// it leaves the tally of what was read room within 1 GB.
inline constexpr std::size_t kReaderMemoryBudget = std::size_t{192} << 20;

// Files and parts read whole, before the budget sees their content.
inline constexpr std::uint64_t kMaxXlsFileSize = std::uint64_t{1}
                                                 << 30;  // Excel 97-2003 stops at 65,536 rows
inline constexpr std::uint64_t kMaxZipPartSize = std::uint64_t{1} << 30;  // one part of an .xlsx, inflated
inline constexpr std::size_t kMaxCsvFileSize = std::size_t{256} << 20;    // before decoding

// Counts per sheet or part.
inline constexpr std::size_t kMaxCellsPerSheet = std::size_t{32} << 20;  // checked beside StoredCell
inline constexpr std::size_t kMaxTextUnits = std::size_t{256} << 20;     // UTF-16 units of one part's texts
static_assert(kMaxTextUnits * sizeof(char16_t) > kReaderMemoryBudget,
              "the budget refuses a flood of text first");

}  // namespace quillmere::workbook
