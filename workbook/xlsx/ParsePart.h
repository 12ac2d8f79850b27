#pragma once

#include <string>

namespace quillmere::workbook {

class XmlHandler;
class ZipArchive;

enum class XmlReader {
    Expat,    // the small parts
    Scanner,  // XmlScanner where it reads the part (UTF-8, no DTD), else expat: the sheets and shared strings
    ScannerEvents,  // the same, every element as events: what a handler's plain markup is compared with
};

// Streams one part of the archive through the handler: inflate a chunk, parse
// it, repeat. False with error naming the part (and for XML faults the line
// and column) when the part is missing, damaged, too large or malformed, or
// when the handler failed.
bool ParsePart(const ZipArchive& archive, const std::string& partName, XmlHandler& handler,
               std::string& error, XmlReader reader = XmlReader::Expat);

}  // namespace quillmere::workbook
