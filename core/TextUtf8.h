#pragma once

#include <string>

namespace quillmere {

// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string ToUtf8(const std::u16string& text);

// UTF-8 to UTF-16. A byte that does not start or continue a well-formed
// sequence becomes U+FFFD.
std::u16string FromUtf8(const std::string& text);

}  // namespace quillmere
