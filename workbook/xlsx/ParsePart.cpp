/*
 * Streams one part of the archive through an XML parser that reports to handler. ReadPart delivers
 * the bytes in pieces, and the parser made for the first piece is kept for the rest.
 */
#include "ParsePart.h"

#include <memory>

#include "XmlScanner.h"
#include "XmlStream.h"
#include "ZipArchive.h"

namespace quillmere::workbook {

bool ParsePart(const ZipArchive& archive, const std::string& partName, XmlHandler& handler,
               std::string& error, XmlReader reader) {
    // Declared outside the callback because its state has to carry over from piece to piece.
    std::unique_ptr<XmlParser> parser;
    return archive.ReadPart(
        partName,
        [&](const char* data, std::size_t size) {
            // The parser is chosen by the part's first bytes.
            if (!parser) {
                // XmlReader::Expat skips the scanner even for a part it would accept.
                if (reader != XmlReader::Expat && XmlScanner::Accepts(std::string_view(data, size)))
                    parser = std::make_unique<XmlScanner>(partName, handler, reader == XmlReader::Scanner);
                else
                    parser = std::make_unique<XmlStream>(partName, handler);
            }
            if (parser->Feed(data, size)) return true;
            error = parser->Error();
            return false;
        },
        error);
}

}  // namespace quillmere::workbook
