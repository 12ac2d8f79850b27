#pragma once

#include <string>

#include "TallyTable.h"

namespace quillmere {

// Encodes UTF-16 text in an 8-bit code page known to iconv by name (for
// example "CP932"). Each character the code page lacks, or a lone surrogate,
// becomes one "?": a character outside the BMP counts as one character.
// Throws std::runtime_error when iconv does not know the code page.
std::string EncodeInCodePage(const Text& text, const char* codePage);

// The name of the system's legacy 8-bit code page: the ANSI code page on
// Windows, CP932 (Shift-JIS) elsewhere, the Japanese systems this tool serves.
// "UTF-8" where the system's code page is UTF-8.
std::string SystemCodePageName();

}  // namespace quillmere
