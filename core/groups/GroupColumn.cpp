/*
 * Lists the roster's columns as candidates and proposes one to group by. GroupColumnChoice fills
 * the list from the heading row, then takes the leftmost heading that NamesAGroup accepts after
 * trimming it. Without such a heading, the position in the list decides.
 */
#include "GroupColumn.h"

#include <algorithm>
#include <array>

#include "unicode/Utf8.h"
#include "workbook/sheet/CellReference.h"

namespace quillmere {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// True when the heading names what members are usually grouped by.
bool NamesAGroup(std::u16string_view heading) {
    while (!heading.empty() && IsSpace(heading.front())) heading.remove_prefix(1);
    while (!heading.empty() && IsSpace(heading.back())) heading.remove_suffix(1);
    static constexpr std::array<std::u16string_view, 5> kNames{u"クラス", u"組", u"学級", u"class", u"group"};
    // The whole trimmed heading must match: " Class " does, "class 1" does not.
    return std::any_of(kNames.begin(), kNames.end(), [heading](std::u16string_view name) {
        return std::equal(heading.begin(), heading.end(), name.begin(), name.end(),
                          [](char16_t a, char16_t b) { return AsciiLower(a) == AsciiLower(b); });
    });
}

}  // namespace

KeyColumnChoice GroupColumnChoice(const TallySession& session) {
    KeyColumnChoice choice;
    if (session.State == DataState::NoRoster) return choice;
    // Column 0 holds the answer count, so the list begins at 1 and Columns[i] stands for column i
    // + 1.
    for (int col = 1; col <= session.RosterColCount; ++col) {
        KeyColumnCandidate candidate;
        candidate.Column = col;
        candidate.Letters = Utf16FromUtf8(workbook::ColumnLetters(static_cast<std::uint32_t>(col)));
        candidate.Heading = Text(session.Members.Cell(0, col));
        choice.Columns.push_back(std::move(candidate));
    }
    const auto named = std::find_if(choice.Columns.begin(), choice.Columns.end(),
                                    [](const KeyColumnCandidate& c) { return NamesAGroup(c.Heading); });
    // Proposed is an index into Columns, not a column number: a match in column 3 gives 2. Without
    // a match, index 1 is the roster's second column.
    if (named != choice.Columns.end())
        choice.Proposed = static_cast<int>(named - choice.Columns.begin());
    else
        choice.Proposed = choice.Columns.size() > 1 ? 1 : 0;
    return choice;
}

}  // namespace quillmere
