#pragma once

#include <string_view>

#include "core/table/TallyTable.h"

namespace quillmere {

// The form in which a key and an id are compared for a suggestion: Unicode
// NFKC (full-width letters and digits become ASCII, the ideographic space a
// space), then case folding, with the white space at both ends removed.
// False, with normalized unspecified, only when the Unicode library cannot
// normalise at all (its data missing): the caller then has no suggestion.
bool NormalizeKey(std::u16string_view text, Text& normalized);

// True when text is its own normal form, told without normalising: ASCII
// without capital letters and without white space at either end, as most
// ids are (addresses, numbers). False for the empty text.
bool IsNormalizedKey(std::u16string_view text);

}  // namespace quillmere
