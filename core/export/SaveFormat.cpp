#include "SaveFormat.h"

#include <algorithm>
#include <string>

#include "core/intake/WorkbookExtension.h"

namespace quillmere {

std::optional<SaveFormat> SaveFormatOfName(const std::filesystem::path& path) {
    std::string extension = PathExtension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (extension == ".xlsx") return SaveFormat::Xlsx;
    if (extension == ".csv") return SaveFormat::Csv;
    return std::nullopt;
}

}  // namespace quillmere
