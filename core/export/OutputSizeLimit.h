#pragma once

#include <optional>

#include "core/messages/TallyFrontEnd.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// The most fields a table written out whole may have: a CSV or a listing of
// every cell of rows x columns fields. A sheet whose used range reaches
// XFD1048576 has 17 billion; written out, their separators alone would take
// tens of gigabytes and hours, with next to nothing in them. The limit
// leaves room for any table a survey makes (100,000 members x 1,000
// questions is 10^8) while such a file would still be over a gigabyte.
inline constexpr long long kMaxOutputFields = 1LL << 30;

// True when a table of rows x cols fields has more than kMaxOutputFields.
bool ExceedsOutputFields(long long rows, long long cols);

// The message refusing to write a table of rows x cols fields, naming its
// size, in language; nullopt when rows x cols is within kMaxOutputFields.
std::optional<Text> OversizedOutputMessage(long long rows, long long cols, Language language);

// The check before a table is saved as CSV: true, after the plain message
// naming its size, when it has more fields than kMaxOutputFields; nothing is
// to be written then. False, with nothing shown, otherwise.
bool RefuseOversizedCsv(const TallyTable& table, TallyFrontEnd& frontEnd);

}  // namespace quillmere
