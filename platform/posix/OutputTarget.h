#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/WriteFailure.h"

namespace quillmere::platform {

// How AtomicFileWriter writes a file on a POSIX system, by what its path
// names now.
enum class OutputTargetKind {
    // Nothing there yet, also where a symbolic link names nothing: a
    // temporary file is renamed to Path, so the file appears whole or not at all.
    NewFile,
    // A regular file: replaced the same way, keeping its mode and, where
    // the system allows, its owner. Other hard links keep the old content.
    RegularFile,
    // A FIFO or a character device (/dev/null, a terminal): opened and
    // written in place, as cp does; replacing it would destroy the node.
    InPlace,
    // A folder, a socket or a block device, or a path that cannot be
    // examined: nothing is written. A block device would take the bytes over
    // whatever file system it holds, and a socket cannot be opened.
    Refused,
};

struct OutputTarget {
    OutputTargetKind Kind = OutputTargetKind::Refused;
    // Where the bytes go: for a new or regular file, the name at the end of
    // any symbolic links, so that the links stay links; else the path as given.
    std::string Path;
    mode_t Mode = 0;  // RegularFile: its permission bits
    uid_t Owner = 0;  // RegularFile: its owner and group
    gid_t Group = 0;
    // Refused: why, as a kind and in the system's words or a short phrase.
    WriteFailure Failure = WriteFailure::None;
    std::string Reason;
};

// Looks at what path names, following symbolic links, and answers how to
// write it. Changes nothing. A failure to look is a Refused target with the
// system's error for it.
OutputTarget ExamineOutputTarget(const std::filesystem::path& path);

// The folder part of path: "." when it has none.
std::string FolderOf(const std::string& path);

}  // namespace quillmere::platform
