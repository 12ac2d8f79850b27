#pragma once

#include <vector>

#include "core/table/TallyTable.h"

namespace quillmere {

// One member as the progress counts it.
struct CountedMember {
    int Row = 0;            // the member's data row in the all-members table
    bool Answered = false;  // the row holds an answer count
    TextId Group = 0;       // the id of Row's text in the column asked for (TextOf); 0 for none
};

// The members of the all-members table as the progress counts them, as the
// status line does: every data row with a non-empty id (column 1), answered
// when its answer count (column 0) holds a text. A row without an id reaches
// nobody and is no member; of rows that share an id only the first can be
// answered, and the others stay members who have not.
//
// The table's pool holds each text once, so equal texts of the table have
// equal ids: Group tells groups apart without comparing texts.
std::vector<CountedMember> CountedMembers(const TallyTable& members, int groupColumn);

}  // namespace quillmere
