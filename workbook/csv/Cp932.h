#pragma once

#include <string>
#include <string_view>

namespace quillmere::workbook {

// CP932 (Shift_JIS with Microsoft's extensions: NEC and IBM characters, the
// user-defined area) to UTF-16, through the system's converter (iconv). Each
// byte that does not begin a sequence the converter can decode becomes
// U+FFFD, and decoding goes on after it. False and error only when the
// system has no CP932 converter at all; out is then empty.
bool Utf16FromCp932(std::string_view bytes, std::u16string& out, std::string& error);

}  // namespace quillmere::workbook
