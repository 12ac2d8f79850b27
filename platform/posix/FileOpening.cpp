/*
 * Opens files by the path's own bytes, which POSIX calls take unchanged, so errno stays as fopen
 * left it.
 */
#include "platform/FileOpening.h"

namespace quillmere::platform {

std::filesystem::path SystemPath(const std::filesystem::path& path) { return path; }

std::FILE* OpenFileForReading(const std::filesystem::path& path) { return std::fopen(path.c_str(), "rb"); }

}  // namespace quillmere::platform
