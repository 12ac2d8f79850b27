#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "CsvSheet.h"
#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::workbook {

// The separator a file's name calls for: a tab for ".tsv" and ".txt" (in any
// case), a comma for every other name.
char16_t CsvSeparatorFor(const std::filesystem::path& path);

// True when a file's name calls it a CSV file: ".csv", ".tsv" or ".txt", in
// any case.
bool IsCsvFileName(const std::filesystem::path& path);

// Opens a CSV file as a workbook of one worksheet, active, counting days
// from 1900, named after the file without its extension (as spreadsheets
// name a CSV's sheet). The separator follows the file's name
// (CsvSeparatorFor), the text's encoding its bytes (DecodeCsvBytes), the
// cells ReadCsvSheet: every field a text, the used range from A1. The whole
// file is read and split here, within CsvLimits{}; LoadSheet then hands out
// copies of the sheet, whose texts the source owns.
// nullptr and error on failure: the file cannot be read, passes a limit,
// or the system cannot decode CP932.
std::unique_ptr<WorkbookSource> OpenCsvSource(const std::filesystem::path& path, std::string& error);

// The same for a file's bytes in memory; name labels messages and names the
// sheet, as the path does.
std::unique_ptr<WorkbookSource> OpenCsvSourceFromMemory(std::string_view bytes, const std::string& name,
                                                        char16_t separator, std::string& error,
                                                        const CsvLimits& limits = {});

}  // namespace quillmere::workbook
