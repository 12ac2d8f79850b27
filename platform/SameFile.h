#pragma once

#include <filesystem>

namespace quillmere::platform {

// True when both paths name one existing file, also through symbolic links
// or as two hard links: the same device and inode on POSIX systems, the
// same volume and file index on Windows. False when either does not exist
// or cannot be looked at.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace quillmere::platform
