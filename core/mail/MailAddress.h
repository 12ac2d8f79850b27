#pragma once

#include <string_view>

namespace quillmere {

// Whether text is one e-mail address as a roster cell holds it: the whole
// text, local-part "@" domain. The local part is 1 to 64 characters without
// spaces, control characters, quotes or any of ()<>[]\,;: and "@", with no
// dot first, last or twice in a row; the domain has at least two labels
// separated by dots, each of letters, digits and hyphens (or characters
// beyond ASCII) and neither starting nor ending with a hyphen; 254
// characters at most in all. Quoted local parts and address literals, rare
// on a roster, do not count; nor does a full-width "＠".
bool IsMailAddress(std::u16string_view text);

}  // namespace quillmere
