/*
 * Sorts a Windows error code into the kinds of WriteFailure, as its POSIX counterpart does with
 * errno values.
 */
#include "platform/WriteFailure.h"

#include <windows.h>

namespace quillmere::platform {

WriteFailure WriteFailureOf(const std::error_code& error) {
    if (!error) return WriteFailure::None;
    // AtomicFileWriter turns its DWORD into an int to make the error_code; this turns it back.
    switch (static_cast<DWORD>(error.value())) {
        case ERROR_DIRECTORY:
            return WriteFailure::Folder;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return WriteFailure::FolderMissing;
        // CreateFileW gives this code for a folder too, so AtomicFileWriter checks the attributes
        // before it comes here.
        case ERROR_ACCESS_DENIED:
            return WriteFailure::NoPermission;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return WriteFailure::InUse;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return WriteFailure::DiskFull;
        case ERROR_WRITE_PROTECT:
            return WriteFailure::ReadOnlyDisk;
        default:
            return WriteFailure::Other;
    }
}

}  // namespace quillmere::platform
