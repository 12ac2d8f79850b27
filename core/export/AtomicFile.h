#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmere {

// Writes bytes to what path names in one piece, through
// platform::AtomicFileWriter (which says what happens to each kind of
// target): a file there is replaced whole or not at all. On failure the
// answer is false, with reason set to the system's text for the failure or a
// sentence saying why the target was refused; a file that was there keeps
// its content (a FIFO or device may have received a part).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& reason);

}  // namespace quillmere
