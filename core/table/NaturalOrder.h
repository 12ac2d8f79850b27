#pragma once

#include <string_view>

namespace quillmere {

// Compares two texts the way people order names with numbers in them: a run
// of digits (ASCII or full-width) against a run of digits by its value, so
// that "2年A組" comes before "10年A組"; everything else by UTF-16 code
// units, as the sort of the tables does. Texts that differ only in how
// their numbers are written ("01" and "1", "１" and "1") are ordered by
// their code units, so that only equal texts compare equal.
// Answers a negative number, 0 or a positive number.
int CompareNatural(std::u16string_view a, std::u16string_view b);

}  // namespace quillmere
