#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// Appends text as a JSON string, quotes included, in UTF-8: quotes,
// backslashes and control characters escaped; a surrogate pair becomes its
// one character, a surrogate without its partner U+FFFD.
void AppendJsonString(std::u16string_view text, std::string& out);

// The same for UTF-8 text (messages, which may carry file names in any
// bytes): a byte that does not belong to well-formed UTF-8 becomes U+FFFD.
void AppendJsonString(std::string_view utf8, std::string& out);

}  // namespace quillmere
