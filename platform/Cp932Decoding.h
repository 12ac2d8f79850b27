#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

// CP932 (Shift_JIS with Microsoft's extensions: NEC and IBM characters, the
// user-defined area) to UTF-16 at out (replaced), through the system's
// converter, the same text on every platform. Each byte that does not begin
// a whole CP932 character becomes U+FFFD, and decoding goes on with the byte
// after it. False, out empty and error set only when the system has no CP932
// converter at all.
bool DecodeCp932(std::string_view bytes, std::u16string& out, std::string& error);

}  // namespace quillmere::platform
