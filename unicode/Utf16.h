#pragma once

#include <string>

namespace quillmere {

// Replaces each surrogate of text that has no partner (a high surrogate not
// followed by a low one, a low one not after a high one) with U+FFFD, so
// that text is well-formed UTF-16 whatever units a file held. A file's
// UTF-16 (BIFF8 strings) is taken as it is stored; this is where it becomes
// text the tally and the CSV can trust. Answers whether any was replaced.
bool ReplaceUnpairedSurrogates(std::u16string& text);

}  // namespace quillmere
