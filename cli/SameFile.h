#pragma once

#include <string>

namespace quillmere {

// True when both paths name one existing file (the same device and inode),
// also through symbolic links or as two hard links. False when either does
// not exist or cannot be looked at.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace quillmere
