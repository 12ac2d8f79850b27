/*
 * Measures a path in its absolute form and rewrites it only when that form is too long.
 */
#include "platform/windows/ApiPath.h"

namespace quillmere::platform {

std::wstring ApiPath(const std::filesystem::path& path) {
    const std::wstring& given = path.native();
    // A second prefix would make the path invalid.
    if (given.starts_with(L"\\\\?\\")) return given;
    std::error_code failed;
    const std::filesystem::path full = std::filesystem::absolute(path, failed);
    // 248: CreateDirectoryW's limit, MAX_PATH less room for an 8.3 name.
    if (failed || full.native().size() < 248) return given;
    std::wstring normal = full.lexically_normal().make_preferred().native();
    // \\server\share\a becomes \\?\UNC\server\share\a, without its own two leading backslashes.
    if (normal.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + normal.substr(2);
    return L"\\\\?\\" + normal;
}

}  // namespace quillmere::platform
