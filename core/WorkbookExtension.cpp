#include "WorkbookExtension.h"

namespace quillmere {

std::string PathExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return {};
    if (path.find('/', dot) != std::string::npos) return {};
    return path.substr(dot);
}

bool HasWorkbookExtension(const std::string& path) {
    const std::string extension = PathExtension(path);
    return extension == ".xlsx" || extension == ".xls";
}

bool AcceptWorkbookExtension(const std::string& path, TallyFrontEnd& frontEnd) {
    if (HasWorkbookExtension(path)) return true;
    frontEnd.ShowMessage(u"Excelファイルを指定してください。");
    return false;
}

}  // namespace quillmere
