#pragma once

#include <filesystem>
#include <string>

namespace quillmere::platform {

// The form of path that the Windows API opens also beyond MAX_PATH: a path
// that is long once made absolute gets the "\\?\" prefix (which turns off
// the API's own normalisation, done here instead); a short one is returned
// as it is, so that device names such as NUL and CON keep their meaning.
std::wstring ApiPath(const std::filesystem::path& path);

}  // namespace quillmere::platform
