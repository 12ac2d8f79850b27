/*
 * Decides from a file's name alone, without opening it, whether a command takes it.
 * AcceptWorkbookExtension leaves the decision to HasAcceptedExtension, which compares the
 * lower-case extension from PathExtension with the accepted ones, and it shows the message only on
 * a refusal.
 */
#include "WorkbookExtension.h"

#include "platform/PathText.h"

namespace quillmere {

std::string PathExtension(const std::filesystem::path& path) {
    const std::string name = platform::PathText(path.filename());
    // Only the last dot counts: "a.csv.XLSX" gives ".xlsx", and a name ending in a dot gives ".",
    // which matches no accepted extension.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot);
    // ASCII letters only: the extensions compared against are ASCII.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

bool HasWorkbookExtension(const std::filesystem::path& path) {
    return HasAcceptedExtension(path, AcceptedFiles::Workbooks);
}

bool HasAcceptedExtension(const std::filesystem::path& path, AcceptedFiles accepted) {
    const std::string extension = PathExtension(path);
    if (extension == ".xlsx" || extension == ".xls") return true;
    return accepted == AcceptedFiles::WorkbooksAndText &&
           (extension == ".csv" || extension == ".tsv" || extension == ".txt");
}

bool AcceptWorkbookExtension(const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                             AcceptedFiles accepted) {
    if (HasAcceptedExtension(path, accepted)) return true;
    frontEnd.ShowMessage(MessageText(Message::ChooseWorkbook, frontEnd.MessageLanguage()));
    return false;
}

}  // namespace quillmere
