#pragma once

#include <string_view>

namespace quillmere {

// Whether the CSV guards cells that a spreadsheet would run as formulas.
// Response texts come from anyone who can fill in the form.
enum class FormulaGuard {
    Off,         // every cell as the table holds it (the default)
    Apostrophe,  // a cell for which NeedsFormulaGuard holds gets a leading "'"
};

// True when a spreadsheet opening the CSV could take the cell for a formula:
// it starts with "=", "+", "-", "@", a tab or a carriage return, and it is
// not a plain number. A plain number is the whole text as: an optional "+"
// or "-"; digits with at most one decimal point among or around them, at
// least one digit ("3", "-12.5", "+.5", "5."); then optionally "e" or "E",
// an optional sign and at least one digit ("-1e5", "+2.5E-3"). Nothing else
// counts: no spaces, thousands separators or full-width digits, so "-1,000"
// and "+81 90" are guarded and answer counts and negative numbers are not.
bool NeedsFormulaGuard(std::u16string_view cell);

}  // namespace quillmere
