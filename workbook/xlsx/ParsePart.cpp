#include "ParsePart.h"

#include "XmlStream.h"
#include "ZipArchive.h"

namespace quillmere::workbook {

bool ParsePart(const ZipArchive& archive, const std::string& partName, XmlHandler& handler,
               std::string& error) {
    XmlStream stream(partName, handler);
    const bool ok = archive.ReadPart(
        partName,
        [&](const char* data, std::size_t size) {
            if (stream.Feed(data, size)) return true;
            error = stream.Error();
            return false;
        },
        error);
    return ok;
}

}  // namespace quillmere::workbook
