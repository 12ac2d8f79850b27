#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmere::workbook {

// What a file's name says it holds. A workbook is told .xlsx from .xls by
// its first bytes; a text file has no signature, so its name decides how it
// is split.
enum class FileKind {
    Workbook,       // .xlsx, .xls
    DelimitedText,  // .csv (commas), .tsv and .txt (tabs)
};

// One extension the reader knows, lower case with its ".".
struct FileExtension {
    std::string_view Extension;
    FileKind Kind;
    char16_t Separator;  // of a DelimitedText file; 0 for a workbook
};

// Every extension the reader knows, workbooks first, each once: the one
// description of the file names the program takes.
inline constexpr FileExtension kFileExtensions[] = {
    {".xlsx", FileKind::Workbook, 0},         {".xls", FileKind::Workbook, 0},
    {".csv", FileKind::DelimitedText, u','},  {".tsv", FileKind::DelimitedText, u'\t'},
    {".txt", FileKind::DelimitedText, u'\t'},
};

// The extension of a path's file name in lower case (ASCII letters only, as
// every extension above is ASCII): from its last "." to the end, the "."
// included; empty when the name has no ".". "Roster.XLSX" gives ".xlsx".
std::string PathExtension(const std::filesystem::path& path);

// The entry of the path's extension; nullptr for a name the reader does not
// know.
const FileExtension* FindFileExtension(const std::filesystem::path& path);

}  // namespace quillmere::workbook
