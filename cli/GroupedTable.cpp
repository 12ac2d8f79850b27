/*
 * Resolves a column name and an optional group value, both UTF-8, against a tally session and
 * passes the match to one of two table builders. The column is looked up first, the members are
 * then counted by it, and the group is sought only among the groups that count produced. A failed
 * lookup returns nullopt and sets reason, which is otherwise left as it was.
 */
#include "GroupedTable.h"

#include "core/groups/GroupColumn.h"
#include "core/groups/GroupPending.h"
#include "core/groups/GroupProgress.h"
#include "core/messages/Messages.h"
#include "unicode/Utf8.h"

namespace quillmere {

namespace {

// A column as the usage errors, which are English, name it: B "Class".
std::string Named(const KeyColumnCandidate& column) {
    return Utf8FromUtf16(column.Letters + u" \"" + column.Heading + u"\"");
}

}  // namespace

std::optional<TallyTable> GroupedTable(const TallySession& session, const std::string& column,
                                       const std::optional<std::string>& group, Language language,
                                       std::string& reason) {
    const KeyColumnChoice columns = GroupColumnChoice(session);
    const std::optional<int> found = FindKeyColumn(columns, Utf16FromUtf8(column));
    if (!found) {
        reason = "no column '" + column + "' to group by; the roster's columns:";
        for (const KeyColumnCandidate& candidate : columns.Columns) reason += "\n  " + Named(candidate);
        return std::nullopt;
    }
    const KeyColumnCandidate& chosen = columns.Columns[*found];
    const GroupTally tally = CountByGroup(session.Members, chosen.Column);
    if (!group) return GroupProgressTable(tally, language);

    const std::optional<int> index = FindGroup(tally, Utf16FromUtf8(*group));
    if (!index) {
        reason = "no group '" + *group + "' in " + Named(chosen) + "; its groups:";
        // Members without a group are counted under an empty Value, which would show as a blank
        // line in the list.
        for (const GroupProgress& g : tally.Groups)
            reason += "\n  " + Utf8FromUtf16(g.Value.empty() ? NoGroupText(language) : g.Value);
        return std::nullopt;
    }
    return GroupPendingTable(session.Members, session.RosterColCount, chosen.Column,
                             std::u16string_view(tally.Groups[*index].Value));
}

}  // namespace quillmere
