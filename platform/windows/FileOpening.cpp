/*
 * Passes paths through ApiPath so that long ones open too; reading is binary, without newline
 * translation.
 */
#include "platform/FileOpening.h"

#include "platform/windows/ApiPath.h"

namespace quillmere::platform {

std::filesystem::path SystemPath(const std::filesystem::path& path) { return ApiPath(path); }

std::FILE* OpenFileForReading(const std::filesystem::path& path) {
    return _wfopen(ApiPath(path).c_str(), L"rb");
}

}  // namespace quillmere::platform
