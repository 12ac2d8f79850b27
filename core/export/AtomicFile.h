#pragma once

#include <filesystem>
#include <string_view>

#include "core/messages/Language.h"

namespace quillmere {

// Writes bytes to what path names in one piece, through
// platform::AtomicFileWriter (which says what happens to each kind of
// target): a file there is replaced whole or not at all. Throws NotSaved,
// in language, when it cannot be written; a file that was there then keeps
// its content (a FIFO or device may have received a part).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, Language language);

}  // namespace quillmere
