#pragma once

#include <filesystem>
#include <string>

#include "core/messages/TallyFrontEnd.h"

namespace quillmere {

// The file names a command takes, by extension, compared without regard to
// case: "Roster.XLSX" is taken as "roster.xlsx" is.
enum class AcceptedFiles {
    Workbooks,         // ".xlsx", ".xls": the forms export, drops
    WorkbooksAndText,  // those, ".csv", and ".tsv" and ".txt" (tab-separated)
};

// The extension of a path's file name in lower case: from its last "." to
// the end, the "." included; empty when the name has no ".".
std::string PathExtension(const std::filesystem::path& path);

// True when the path's extension is ".xlsx" or ".xls".
bool HasWorkbookExtension(const std::filesystem::path& path);

// True when the path's extension is one that accepted names.
bool HasAcceptedExtension(const std::filesystem::path& path, AcceptedFiles accepted);

// The first step of every command that takes a file: true when the path has
// an extension the command accepts. Otherwise the plain message
// "Excelファイルを指定してください。" has been shown and the answer is false;
// the file is not to be opened.
bool AcceptWorkbookExtension(const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                             AcceptedFiles accepted = AcceptedFiles::Workbooks);

}  // namespace quillmere
