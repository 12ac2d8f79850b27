#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/messages/Language.h"
#include "core/table/AnswerProgress.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// How far the answers have come in one group: the members whose cell in the
// column grouped by holds Value.
struct GroupProgress {
    Text Value;  // empty for the members without a value
    AnswerProgress Progress;
};

// The progress of every group of one column, and of all members.
struct GroupTally {
    // In the natural order of their values (CompareNatural), the group
    // without a value last.
    std::vector<GroupProgress> Groups;
    // All members: the sums of the groups.
    AnswerProgress Total;
};

// Counts the members of the all-members table (CountedMembers: one per
// distinct non-empty id) by their text in column, a roster column of the
// table. A column beyond the table's texts puts everyone in the group
// without a value.
GroupTally CountByGroup(const TallyTable& members, int column);

// The tally as a table of five columns for the window and the CSV writer:
// the heading row "グループ", "人数", "回答済み", "未回答", "回答率", one row
// per group in the tally's order ("（なし）" for the group without a
// value), then "合計" for all members; these texts in language. The rate
// has one decimal and a percent sign, as on the status line: "60.0%".
TallyTable GroupProgressTable(const GroupTally& tally, Language language);

// The index in tally.Groups of the group that text names: its value, or
// NoGroupText in either language for the group without a value. nullopt
// for none.
std::optional<int> FindGroup(const GroupTally& tally, std::u16string_view text);

}  // namespace quillmere
