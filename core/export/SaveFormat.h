#pragma once

#include <filesystem>
#include <optional>

namespace quillmere {

// What a table is saved as.
enum class SaveFormat {
    Csv,
    Xlsx,  // an Excel workbook
};

// The format a file name asks for by its extension, whatever its case:
// ".xlsx" a workbook, ".csv" CSV; nullopt for any other name, for which the
// choice made elsewhere (the save dialog's type, --format) stands. Unlike
// the names the commands read, case does not count: "TALLY.XLSX" must not
// receive CSV.
std::optional<SaveFormat> SaveFormatOfName(const std::filesystem::path& path);

}  // namespace quillmere
