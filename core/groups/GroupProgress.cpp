/*
 * Counts members and answers per group, and turns the result into a table or looks a group up in
 * it. CountByGroup makes one pass over the counted members, then sorts the groups and sums them
 * into the total. GroupProgressTable writes the groups in that order, and FindGroup relies on it
 * to find the group without a value at the end.
 */
#include "GroupProgress.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/groups/CountedMembers.h"
#include "core/messages/Messages.h"
#include "core/table/NaturalOrder.h"
#include "unicode/Utf8.h"

namespace quillmere {

namespace {

Text Number(int n) { return Utf16FromUtf8(std::to_string(n)); }

Text PercentText(const AnswerProgress& progress) {
    // The rate is in tenths of a percent, so integer division is enough: 605 gives 60 and 5,
    // "60.5%".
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
    // By the text id of a value (equal values share one): the index of its
    // group in tally.Groups plus 1, 0 for a value not met yet.
    std::vector<std::size_t> groupOfText;
    for (const CountedMember& member : CountedMembers(members, column)) {
        // Ids serve as indexes, so the vector grows to fit the largest one met, at least doubling
        // to keep resizes few: id 9 with size 4 gives max(10, 8) = 10. New places are 0, not met
        // yet. This must come before the reference below is taken, as a resize would invalidate
        // it.
        if (member.Group >= groupOfText.size())
            groupOfText.resize(std::max<std::size_t>(member.Group + 1, 2 * groupOfText.size()));
        std::size_t& group = groupOfText[member.Group];
        if (group == 0) {
            tally.Groups.push_back({Text(members.TextOf(member.Group)), {}});
            group = tally.Groups.size();
        }
        AnswerProgress& progress = tally.Groups[group - 1].Progress;
        ++progress.Members;
        if (member.Answered) ++progress.Answered;
    }
    // Sorting moves the groups, so the indexes in groupOfText no longer hold from here on.
    std::sort(tally.Groups.begin(), tally.Groups.end(), [](const GroupProgress& a, const GroupProgress& b) {
        // When just one of the two values is empty, a goes first if the empty one is b's.
        if (a.Value.empty() != b.Value.empty()) return b.Value.empty();
        return CompareNatural(a.Value, b.Value) < 0;
    });
    for (const GroupProgress& group : tally.Groups) {
        tally.Total.Members += group.Progress.Members;
        tally.Total.Answered += group.Progress.Answered;
    }
    return tally;
}

TallyTable GroupProgressTable(const GroupTally& tally, Language language) {
    TallyTable table;
    table.SetColCount(5);
    // Two rows more than groups: the heading and the total.
    table.SetRowCount(static_cast<int>(tally.Groups.size()) + 2);
    table.Assign(0, GroupProgressHeadings(language));
    int row = 1;
    for (const GroupProgress& group : tally.Groups)
        table.Assign(row++,
                     ProgressRow(group.Value.empty() ? NoGroupText(language) : group.Value, group.Progress));
    table.Assign(row, ProgressRow(GroupTotalText(language), tally.Total));
    return table;
}

std::optional<int> FindGroup(const GroupTally& tally, std::u16string_view text) {
    const auto& groups = tally.Groups;
    // Values are tried first, so a group whose value really reads like NoGroupText wins over the
    // group without a value. An empty text finds the latter directly.
    auto found =
        std::find_if(groups.begin(), groups.end(), [&](const GroupProgress& g) { return g.Value == text; });
    const bool namesNoGroup =
        text == NoGroupText(Language::Japanese) || text == NoGroupText(Language::English);
    // Looking at the last group is enough, because CountByGroup sorts the empty value to the end.
    if (found == groups.end() && namesNoGroup && !groups.empty() && groups.back().Value.empty())
        found = groups.end() - 1;
    if (found == groups.end()) return std::nullopt;
    return static_cast<int>(found - groups.begin());
}

}  // namespace quillmere
