#pragma once

#include <system_error>

namespace quillmere::platform {

// Why a file was not written, as a kind the program can say in the user's
// words. AtomicFileWriter's Reason keeps the system's own text beside it.
enum class WriteFailure {
    None,           // written, or nothing tried yet
    Folder,         // the name is a folder's
    FolderMissing,  // the folder the name is in does not exist
    NoPermission,   // the file or its folder may not be written, or the file is read-only
    InUse,          // another program holds the file and shares no writing
    DiskFull,       // no space left, or the user's quota reached
    ReadOnlyDisk,   // the disk or file system takes no writing
    StreamRefused,  // a pipe or device, for a format that must be whole before anyone reads it
    SpecialFile,    // a block device, a socket or another node that is not written
    Changed,        // the name came to mean another kind of file on the way
    Other,          // anything else: only the system's text says what
};

// The kind of a system error met while writing a file: errno values on a
// POSIX system, those of GetLastError on Windows, as std::filesystem reports
// them.
WriteFailure WriteFailureOf(const std::error_code& error);

}  // namespace quillmere::platform
