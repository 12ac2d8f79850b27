/*
 * Finds a path's entry in the table of known extensions by the lower-cased end of its file name.
 */
#include "FileExtensions.h"

#include "platform/PathText.h"

namespace quillmere::workbook {

std::string PathExtension(const std::filesystem::path& path) {
    const std::string name = platform::PathText(path.filename());
    // Only the last dot counts: "survey.2.CSV" gives ".csv".
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

const FileExtension* FindFileExtension(const std::filesystem::path& path) {
    const std::string extension = PathExtension(path);
    for (const FileExtension& known : kFileExtensions)
        if (known.Extension == extension) return &known;
    // An entry found above lies in a constant table, so callers need not free or copy it.
    return nullptr;
}

}  // namespace quillmere::workbook
