/*
 * Sorts the errno value of a failed write into the kinds of WriteFailure; the error's category is
 * not looked at.
 */
#include "platform/WriteFailure.h"

#include <cerrno>

namespace quillmere::platform {

WriteFailure WriteFailureOf(const std::error_code& error) {
    if (!error) return WriteFailure::None;
    switch (error.value()) {
        case EISDIR:
            return WriteFailure::Folder;
        // ENOTDIR means that a part of the path meant as a folder is a file.
        case ENOENT:
        case ENOTDIR:
            return WriteFailure::FolderMissing;
        case EACCES:
        case EPERM:
            return WriteFailure::NoPermission;
        case ETXTBSY:
            return WriteFailure::InUse;
        case ENOSPC:
        case EDQUOT:
            return WriteFailure::DiskFull;
        case EROFS:
            return WriteFailure::ReadOnlyDisk;
        default:
            return WriteFailure::Other;
    }
}

}  // namespace quillmere::platform
