/*
 * Decides from the path text alone whether a file may be taken as input, without touching the
 * disk. The checks all rest on PathExtension, and AcceptWorkbookExtension adds the message to the
 * user on refusal.
 */
#include "WorkbookExtension.h"

namespace quillmere {

std::string PathExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return {};
    // The last dot belongs to a folder name here, as in "data.v2/roster", so the file has no
    // extension.
    if (path.find('/', dot) != std::string::npos) return {};
    return path.substr(dot);
}

bool HasWorkbookExtension(const std::string& path) {
    return HasAcceptedExtension(path, AcceptedFiles::Workbooks);
}

bool HasAcceptedExtension(const std::string& path, AcceptedFiles accepted) {
    const std::string extension = PathExtension(path);
    if (extension == ".xlsx" || extension == ".xls") return true;
    return accepted == AcceptedFiles::WorkbooksAndText &&
           (extension == ".csv" || extension == ".tsv" || extension == ".txt");
}

bool AcceptWorkbookExtension(const std::string& path, TallyFrontEnd& frontEnd, AcceptedFiles accepted) {
    if (HasAcceptedExtension(path, accepted)) return true;
    frontEnd.ShowMessage(u"Excelファイルを指定してください。");
    return false;
}

}  // namespace quillmere
