/*
 * Resolves a text to one of the candidate columns, first as column letters and then as a heading,
 * and words a candidate for display. The result of FindKeyColumn is a position in choice.Columns,
 * not a sheet column.
 */
#include "KeyColumnChoice.h"

#include <algorithm>
#include <cstdint>

#include "unicode/Utf8.h"
#include "workbook/sheet/CellReference.h"

namespace quillmere {

namespace {

// The sheet column that letters name, or 0 when text is not letters alone.
int ColumnOfLetters(std::u16string_view text) {
    std::string letters;
    for (char16_t c : text) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return 0;
        letters += static_cast<char>(c);
    }
    std::uint32_t row = 0, col = 0;
    // The parser wants a whole cell reference, so a row is added: "AB" is parsed as "AB1" and
    // gives column 28.
    if (letters.empty() ||
        workbook::ParseCellReference(letters + "1", row, col) != workbook::ReferenceResult::Ok)
        return 0;
    return static_cast<int>(col);
}

}  // namespace

std::optional<int> FindKeyColumn(const KeyColumnChoice& choice, std::u16string_view text) {
    const auto& columns = choice.Columns;
    // Letters win over a heading of the same text. A heading such as "ID" also reads as letters,
    // for column 238; when no candidate has that column, the search goes on to the headings.
    if (const int column = ColumnOfLetters(text); column > 0) {
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [&](const KeyColumnCandidate& c) { return c.Column == column; });
        if (found != columns.end()) return static_cast<int>(found - columns.begin());
    }
    // The heading must be equal to the text, case included, and the leftmost of equal headings is
    // taken if the candidates are in sheet order.
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const KeyColumnCandidate& c) { return c.Heading == text; });
    if (found != columns.end()) return static_cast<int>(found - columns.begin());
    return std::nullopt;
}

Text DescribeKeyColumn(const KeyColumnCandidate& column, Language language) {
    const Text matches = Utf16FromUtf8(std::to_string(column.Matches));
    if (language == Language::English)
        return column.Letters + u" “" + column.Heading + u"”: " + matches + u" matching roster ids";
    return column.Letters + u"「" + column.Heading + u"」 名簿のIDと一致 " + matches + u" 件";
}

}  // namespace quillmere
