#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages/TallyFrontEnd.h"
#include "workbook/FileExtensions.h"

namespace quillmere {

// What a file was taken in as, and so how it is taken in again.
enum class WorkbookRole {
    Roster,     // loaded as the roster
    Responses,  // merged as a forms export
    // merged as responses of any layout, the key column found by matching
    AnyLayoutResponses,
    // a roster with the responses merged into it, taken in again together
    Session,
};

// One way a file comes in, described once: the commands' refusals by name,
// the file dialogs' filters, the sheet read and the recent files' roles all
// derive from the table of these (InputKindOf).
struct InputKind {
    WorkbookRole Role;
    // Besides workbooks, delimited text files (workbook::FileKind): a roster
    // or a table of any layout may be one, a forms export never is.
    bool TakesText;
    // Whether the file dialog lists text files from the start, beside the
    // workbooks; otherwise they are a second choice of its filter.
    bool TextAsLikelyAsWorkbooks;
    std::u16string_view Sheet;    // the worksheet read, by name; empty: the active one
    std::string_view StoredName;  // the role's name in the settings
};

const InputKind& InputKindOf(WorkbookRole role);

// The kind stored under name; nullptr for a name not known here.
const InputKind* InputKindStoredAs(std::string_view name);

// True when kind takes a file of path's name (its extension, in any case).
bool TakesFileName(const InputKind& kind, const std::filesystem::path& path);

// The extensions kind takes, in the order of workbook::kFileExtensions,
// joined by separator, the last two by lastSeparator:
// ".xlsx, .xls, .csv, .tsv or .txt".
std::string TakenExtensionsText(const InputKind& kind, std::string_view separator = ", ",
                                std::string_view lastSeparator = ", ");

// A choice of a file dialog's filter: its label and the extensions it shows.
struct FileFilter {
    std::string Label;  // "Excel", "CSV", or both: "Excel, CSV"
    std::vector<std::string_view> Extensions;
};

// The choices of the file dialog of kind, the first one shown at first.
std::vector<FileFilter> FileFiltersOf(const InputKind& kind);

// The first step of every command that takes a file: true when kind takes
// the path's name. Otherwise the plain message "Excelファイルを指定してください。"
// has been shown and the answer is false; the file is not to be opened.
bool AcceptFileName(const std::filesystem::path& path, const InputKind& kind, TallyFrontEnd& frontEnd);

// Why kind does not take a file, beside its name in a list of files:
// "名前の拡張子が対応していません (.xlsx, .xls)".
Text RefusedNameText(const InputKind& kind, Language language);

}  // namespace quillmere
