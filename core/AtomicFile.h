#pragma once

#include <string>

namespace quillmere {

// Writes bytes to what path names, so that no file is lost on the way:
//  - nothing there, or a regular file: the bytes go to a temporary file in
//    the same folder, flushed to disk, which is then renamed over the name
//    and the folder flushed; the file appears whole or not at all. A
//    replaced file keeps its mode and, where the system allows, its owner;
//    a read-only file is not replaced. A hard link elsewhere keeps the old
//    content (the rename gives the name a new file).
//  - a symbolic link: the same for the file it names, which is made when it
//    does not exist yet; the link stays a link.
//  - a FIFO or a character device (/dev/null, a terminal): written in place
//    as cp does; a FIFO is waited on until a program opens it for reading.
//    A reader that leaves early fails the write, it does not end the program.
//  - a folder, a socket or a block device: refused, nothing written.
// On failure the answer is false, with reason set to the system's text for
// the failure or a sentence saying why the target was refused; a file that
// was there keeps its content (a FIFO or device may have received a part).
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason);

}  // namespace quillmere
