#pragma once

#include "core/table/TallyTable.h"

namespace quillmere {

// The ids of a table as a list to paste into a mail client's address field
// or to hand to a script.
struct IdLines {
    Text Lines;                 // one id per line, LF after each
    int Ids = 0;                // the number of lines: the table's data rows
    int IdsWithLineBreaks = 0;  // ids whose line breaks became spaces
};

// The id (column 1) of every data row of table, in table order, one per
// line; an empty id gives an empty line. A line break inside an id (CR LF,
// CR or LF) becomes one space, so that line k always holds data row k's id.
IdLines JoinIds(const TallyTable& table);

}  // namespace quillmere
