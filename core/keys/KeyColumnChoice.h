#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/messages/Language.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// One column of a responses table of any layout, as a candidate for the
// column that holds the keys.
struct KeyColumnCandidate {
    int Column = 0;   // the sheet column, from 1
    Text Letters;     // how the sheet names it: "A", "AB"
    Text Heading;     // the text of its cell in the heading row
    int Matches = 0;  // response rows whose cell equals a member's id exactly
};

// Every column of the table's used range in sheet order, and the one the
// command proposes: the most matches, the leftmost of equals. Made only when
// some column matches (Matches of the proposed one is at least 1).
struct KeyColumnChoice {
    std::vector<KeyColumnCandidate> Columns;
    int Proposed = 0;  // index into Columns
};

// The index of the column that text names: a column's letters ("B", "b",
// "AB") when that column is one of the candidates; otherwise the first
// column whose heading equals text exactly. nullopt for none.
std::optional<int> FindKeyColumn(const KeyColumnChoice& choice, std::u16string_view text);

// The column as the user is told of it: its letters, its heading in 「」 and
// its match count, "B「メールアドレス」 名簿のIDと一致 8 件" (in English
// "B “メールアドレス”: 8 matching roster ids").
Text DescribeKeyColumn(const KeyColumnCandidate& column, Language language);

}  // namespace quillmere
