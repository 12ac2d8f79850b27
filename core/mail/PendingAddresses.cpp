/*
 * Chooses a roster column by a majority test over all members' rows, then collects the distinct
 * addresses of a given column from the pending rows.
 */
#include "PendingAddresses.h"

#include <unordered_set>

#include "core/mail/MailAddress.h"

namespace quillmere {

namespace {

bool MostlyAddresses(const TallyTable& table, int col) {
    int texts = 0;
    int addresses = 0;
    for (int row = TallyTable::FixedRows(); row < table.RowCount(); ++row) {
        const std::u16string_view text = table.Cell(row, col);
        if (text.empty()) continue;
        ++texts;
        if (IsMailAddress(text)) ++addresses;
    }
    // A strict majority: 2 of 4 texts are too few, 3 of 5 are enough, and a column without texts
    // gives 0 > 0, false.
    return addresses * 2 > texts;
}

}  // namespace

std::optional<int> AddressColumn(const TallySession& session) {
    if (session.State == DataState::NoRoster) return std::nullopt;
    for (int col = 1; col <= session.RosterColCount && col < session.Members.ColCount(); ++col)
        if (MostlyAddresses(session.Members, col)) return col;
    return std::nullopt;
}

TextList PendingAddresses(const TallySession& session, int col) {
    TextList addresses;
    // Holds views of the table's text, not copies, which is enough while this call only reads the
    // table. Addresses that differ in case count as two.
    std::unordered_set<std::u16string_view> seen;
    for (int row = TallyTable::FixedRows(); row < session.Pending.RowCount(); ++row) {
        const std::u16string_view text = session.Pending.Cell(row, col);
        if (IsMailAddress(text) && seen.insert(text).second) addresses.emplace_back(text);
    }
    return addresses;
}

}  // namespace quillmere
