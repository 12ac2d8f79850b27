#pragma once

#include <vector>

#include "TallyTable.h"

namespace quillmere {

// One member as the progress counts it.
struct CountedMember {
    int Row = 0;            // the member's data row in the all-members table
    bool Answered = false;  // some row of the member's id holds an answer count
    TextId Group = 0;       // the id of Row's text in the column asked for (TextOf); 0 for none
};

// The members of the all-members table as the progress counts them: one per
// distinct non-empty id (column 1) among the data rows, in the order of the
// id's first row. A row without an id reaches nobody and is no member; rows
// that share an id are one member, answered when any of them holds an answer
// count (column 0): the merge counts a response into the first of them, and
// a later sort may have moved it. Row is that row with a count, else the
// id's first row; Group the text of that row in groupColumn.
//
// The table's pool holds each text once, so equal texts of the table have
// equal ids: Group tells groups apart without comparing texts.
std::vector<CountedMember> CountedMembers(const TallyTable& members, int groupColumn);

}  // namespace quillmere
