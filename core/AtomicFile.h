#pragma once

#include <string>

namespace quillmere {

// Replaces the file at path with bytes, whole or not at all: the bytes go to
// a temporary file in the same folder, which is then renamed over path. A
// read-only file is not replaced. On failure nothing changes at path and the
// answer is false, with reason set to the system's text for the failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason);

}  // namespace quillmere
