#pragma once

#include <string>

#include "TallyTable.h"

namespace quillmere {

// Encodes UTF-16 text in an 8-bit code page known to iconv by name (for
// example "CP932"). Each character the code page lacks, or a lone surrogate,
// becomes one "?": a character outside the BMP counts as one character.
// Throws std::runtime_error when iconv does not know the code page.
std::string EncodeInCodePage(const Text& text, const char* codePage);

// The name, for iconv, of the system's legacy 8-bit code page: CP932
// (Shift-JIS), the code page of the Japanese systems this tool serves.
std::string SystemCodePageName();

}  // namespace quillmere
