#include "AtomicFile.h"

#include "platform/AtomicFileWriter.h"

namespace quillmere {

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& reason) {
    platform::AtomicFileWriter writer(path);
    if (writer.Write(bytes) && writer.Commit()) return true;
    reason = writer.Reason();
    return false;
}

}  // namespace quillmere
