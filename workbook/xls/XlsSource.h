#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "workbook/sheet/MemoryBudget.h"
#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::workbook {

// Opens an .xls workbook (BIFF8 records in a compound file), or reports why a
// compound file is not one: encrypted, an older BIFF version, damaged.
// nullptr and error on failure; *encrypted, when given, says whether the
// reason was encryption (a password-protected .xls or .xlsx).
std::unique_ptr<WorkbookSource> OpenXlsSource(const std::filesystem::path& path, std::string& error,
                                              bool* encrypted = nullptr);

// The same for a file already in memory; name only labels messages. A sheet
// is read within a budget of memoryLimit bytes less what the shared strings
// hold (MemoryBudget).
std::unique_ptr<WorkbookSource> OpenXlsSourceFromMemory(
    std::span<const std::uint8_t> bytes, const std::string& name, std::string& error,
    std::size_t memoryLimit = MemoryBudget::kDefaultLimit);

}  // namespace quillmere::workbook
