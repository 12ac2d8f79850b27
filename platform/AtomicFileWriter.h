#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/WriteFailure.h"

namespace quillmere::platform {

// Writes a file in pieces so that no file is lost on the way: whoever reads
// the name finds the old content or the whole new one, never a part, also
// after a power cut. What happens depends on what the path names when the
// writer is made:
//  - nothing there, or a regular file: the bytes go to a temporary file in
//    the same folder; Commit flushes it to disk and puts it in the name's
//    place (POSIX: rename, then the folder flushed; Windows: ReplaceFileW
//    over a file, MoveFileExW with write-through for a new name). A replaced
//    file keeps its mode and, where the system allows, its owner; a
//    read-only file is not replaced. A hard link elsewhere keeps the old
//    content (the name is given a new file).
//  - a symbolic link (POSIX): the same for the file it names, which is made
//    when it does not exist yet; the link stays a link.
//  - a FIFO or a character device (/dev/null, a terminal; NUL or CON on
//    Windows): written in place as cp does; a FIFO is waited on until a
//    program opens it for reading. A reader that leaves early fails the
//    write, it does not end the program.
//  - a folder, a socket or a block device: refused, nothing written.
// A format that must be whole before anything reads it (a zip archive,
// whose directory comes last) asks for files only: a FIFO or a character
// device is then refused as well, without being opened.
// Failures are kept, not thrown: after the first one Write does nothing and
// Commit answers false; Failure says what went wrong as a kind, and Reason
// in the system's words or, for a target refused, in a short English phrase.
class AtomicFileWriter {
public:
    enum class Accepts {
        FilesAndStreams,  // a FIFO or character device is written in place
        FilesOnly,        // a FIFO or character device is refused
    };

    // Examines target and gets ready to write it: makes the temporary file,
    // or opens the FIFO or device (waiting for a FIFO's reader).
    explicit AtomicFileWriter(const std::filesystem::path& target,
                              Accepts accepts = Accepts::FilesAndStreams);
    // Without a successful Commit the temporary file is removed and a file
    // that was there keeps its content (a FIFO or device may have received
    // a part).
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends bytes to what will be the file. False once anything failed.
    bool Write(std::string_view bytes);

    // Puts the file written so far in place of the target; call it once,
    // after the last Write. True when the target now holds every byte
    // written; false with Reason set otherwise, the old file then kept.
    bool Commit();

    // None and empty while nothing failed.
    WriteFailure Failure() const;
    const std::string& Reason() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quillmere::platform
