#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "TallyTable.h"

namespace quillmere::platform {
class Cp932Encoder;
}

namespace quillmere {

// Encodes UTF-16 text in an 8-bit code page by its name, a piece at a time;
// the one code page the program writes is "CP932" (Shift-JIS with
// Microsoft's extensions), through the platform layer, the same bytes on
// every system. Each character the code page lacks, or a lone surrogate,
// becomes one "?": a character outside the BMP counts as one character, so
// pieces are to be split between characters.
class CodePageEncoder {
public:
    // Throws std::runtime_error for any other code page, or when the system
    // has no CP932 converter.
    explicit CodePageEncoder(const char* codePage);
    ~CodePageEncoder();
    CodePageEncoder(const CodePageEncoder&) = delete;
    CodePageEncoder& operator=(const CodePageEncoder&) = delete;

    // Appends the bytes of text to out.
    void Append(std::u16string_view text, std::string& out);

private:
    std::unique_ptr<platform::Cp932Encoder> encoder_;
};

// The whole text through a CodePageEncoder; throws as it does.
std::string EncodeInCodePage(const Text& text, const char* codePage);

// The name of the system's legacy 8-bit code page: CP932 (Shift-JIS), the
// code page of the Japanese systems this tool serves.
std::string SystemCodePageName();

}  // namespace quillmere
