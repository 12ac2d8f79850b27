#pragma once

#include <string>

#include "TallyTable.h"

namespace quillmere {

// Encodes UTF-16 text in an 8-bit code page by its name; the one code page
// the program writes is "CP932" (Shift-JIS with Microsoft's extensions),
// through the platform layer, the same bytes on every system. Each character
// the code page lacks, or a lone surrogate, becomes one "?": a character
// outside the BMP counts as one character. Throws std::runtime_error for any
// other code page, or when the system has no CP932 converter.
std::string EncodeInCodePage(const Text& text, const char* codePage);

// The name of the system's legacy 8-bit code page: CP932 (Shift-JIS), the
// code page of the Japanese systems this tool serves.
std::string SystemCodePageName();

}  // namespace quillmere
