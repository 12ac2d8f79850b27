#pragma once

#include <string>

namespace quillmere::workbook {

class XmlHandler;
class ZipArchive;

// Streams one part of the archive through the handler: inflate a chunk, parse
// it, repeat. False with error naming the part (and for XML faults the line
// and column) when the part is missing, damaged, too large or malformed, or
// when the handler failed.
bool ParsePart(const ZipArchive& archive, const std::string& partName, XmlHandler& handler,
               std::string& error);

}  // namespace quillmere::workbook
