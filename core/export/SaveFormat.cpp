/*
 * Maps a file name's extension to a format; the comparisons are with lower-case text, so they rely
 * on PathExtension folding case.
 */
#include "SaveFormat.h"

#include <string>

#include "workbook/FileExtensions.h"

namespace quillmere {

std::optional<SaveFormat> SaveFormatOfName(const std::filesystem::path& path) {
    const std::string extension = workbook::PathExtension(path);
    if (extension == ".xlsx") return SaveFormat::Xlsx;
    if (extension == ".csv") return SaveFormat::Csv;
    return std::nullopt;
}

}  // namespace quillmere
