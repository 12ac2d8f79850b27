/*
 * Compares what the two paths lead to, not their spelling; stat follows symbolic links.
 */
#include "platform/SameFile.h"

#include <sys/stat.h>

namespace quillmere::platform {

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {
    }, second{};
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
    // Inode numbers are unique only within one device, so both must match.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace quillmere::platform
