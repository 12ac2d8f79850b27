/*
 * Passes the bytes to the platform writer and commits only after a successful Write; failure of
 * either step is thrown as NotSaved.
 */
#include "AtomicFile.h"

#include "core/export/NotSaved.h"
#include "platform/AtomicFileWriter.h"

namespace quillmere {

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, Language language) {
    platform::AtomicFileWriter writer(path);
    if (writer.Write(bytes) && writer.Commit()) return;
    throw NotSaved(path, writer.Failure(), writer.Reason(), language);
}

}  // namespace quillmere
