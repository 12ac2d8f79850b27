/*
 * Counts members and answers per value of one roster column, lays the result out as a table and
 * finds a group by its text. CountByGroup sorts the groups with the empty value last, and
 * FindGroup relies on that order.
 */
#include "GroupProgress.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "CountedMembers.h"
#include "NaturalOrder.h"
#include "workbook/text/Utf8.h"

namespace quillmere {

namespace {

Text Number(int n) { return workbook::Utf16FromUtf8(std::to_string(n)); }

// Integer arithmetic keeps one decimal: 667 tenths give 66 and 7, so "66.7%".
Text PercentText(const AnswerProgress& progress) {
    const int tenths = progress.PercentTenths();
    return Number(tenths / 10) + u"." + Number(tenths % 10) + u"%";
}

TextList ProgressRow(std::u16string_view name, const AnswerProgress& progress) {
    return {Text(name), Number(progress.Members), Number(progress.Answered),
            Number(progress.Members - progress.Answered), PercentText(progress)};
}

}  // namespace

GroupTally CountByGroup(const TallyTable& members, int column) {
    GroupTally tally;
    // Groups are few against members: each member costs one lookup by the
    // text's view, which stays valid while the table lives.
    std::unordered_map<std::u16string_view, std::size_t> groupOf;
    for (const CountedMember& member : CountedMembers(members)) {
        const std::u16string_view value = members.Cells(column, member.Row);
        // The map holds a position in Groups, not a pointer, because push_back may move the
        // elements. A new value gets the current size, which is the place it is then pushed to.
        const auto [found, added] = groupOf.try_emplace(value, tally.Groups.size());
        if (added) tally.Groups.push_back({Text(value), {}});
        AnswerProgress& progress = tally.Groups[found->second].Progress;
        ++progress.Members;
        if (member.Answered) ++progress.Answered;
    }
    // Sorting must follow the counting, since it makes the positions in groupOf stale.
    std::sort(tally.Groups.begin(), tally.Groups.end(), [](const GroupProgress& a, const GroupProgress& b) {
        // When just one value is empty, the other sorts first.
        if (a.Value.empty() != b.Value.empty()) return b.Value.empty();
        return CompareNatural(a.Value, b.Value) < 0;
    });
    for (const GroupProgress& group : tally.Groups) {
        tally.Total.Members += group.Progress.Members;
        tally.Total.Answered += group.Progress.Answered;
    }
    return tally;
}

TallyTable GroupProgressTable(const GroupTally& tally) {
    TallyTable table;
    table.SetColCount(5);
    // Two rows beyond the groups, for heading and total: three groups make five rows, with the
    // total in row 4.
    table.SetRowCount(static_cast<int>(tally.Groups.size()) + 2);
    table.Assign(0, TextList{u"グループ", u"人数", u"回答済み", u"未回答", u"回答率"});
    int row = 1;
    for (const GroupProgress& group : tally.Groups)
        table.Assign(row++, ProgressRow(group.Value.empty() ? kNoGroupText : group.Value, group.Progress));
    table.Assign(row, ProgressRow(u"合計", tally.Total));
    return table;
}

std::optional<int> FindGroup(const GroupTally& tally, std::u16string_view text) {
    const auto& groups = tally.Groups;
    auto found =
        std::find_if(groups.begin(), groups.end(), [&](const GroupProgress& g) { return g.Value == text; });
    // Tried only after an exact match fails, so a group whose real value equals kNoGroupText wins
    // over the group without a value.
    if (found == groups.end() && text == kNoGroupText && !groups.empty() && groups.back().Value.empty())
        found = groups.end() - 1;
    if (found == groups.end()) return std::nullopt;
    return static_cast<int>(found - groups.begin());
}

}  // namespace quillmere
