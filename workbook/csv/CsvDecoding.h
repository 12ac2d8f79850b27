#pragma once

#include <string>
#include <string_view>

namespace quillmere::workbook {

// The text of a CSV file's bytes. UTF-8 when they begin with its byte-order
// mark (the mark is dropped; bytes that are not well-formed then become
// U+FFFD) or when they are well-formed UTF-8 as a whole; CP932 otherwise,
// the code page Japanese Windows programs write, with U+FFFD for each byte
// it cannot decode. False and error only when the system cannot decode
// CP932 at all.
bool DecodeCsvBytes(std::string_view bytes, std::u16string& text, std::string& error);

}  // namespace quillmere::workbook
