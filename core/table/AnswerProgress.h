#pragma once

#include "core/table/TallyTable.h"

namespace quillmere {

// How far the answers have come: the members (data rows of the all-members
// table with an id) and how many of them have answered (a non-empty answer
// count).
struct AnswerProgress {
    int Answered = 0;
    int Members = 0;

    // Answered of Members as a percentage in tenths, rounded half up: 333 for
    // 1 of 3, 667 for 2 of 3. 0 when there are no members.
    int PercentTenths() const;
};

// Counts the data rows of members whose id (column 1) is not empty, and
// those of them whose answer-count cell (column 0) holds any text.
AnswerProgress CountAnswered(const TallyTable& members);

}  // namespace quillmere
