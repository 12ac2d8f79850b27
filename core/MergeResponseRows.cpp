#include "MergeResponseRows.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "KeySuggestions.h"
#include "MatchIndex.h"
#include "platform/PathText.h"
#include "workbook/text/Utf8.h"

namespace quillmere {

Text ShownFileName(const std::filesystem::path& path, std::u16string_view shownName) {
    if (!shownName.empty()) return Text(shownName);
    return workbook::Utf16FromUtf8(platform::PathText(path.filename()));
}

void MergeResponseRows(TallySession& session, workbook::CPfExcel& reader, const ResponsesLayout& layout,
                       const Text& fileName) {
    const int colCount = session.RosterColCount + 1 + layout.TableAnswerColumns;
    session.Members.SetColCount(colCount);
    session.Pending.SetColCount(colCount);
    const int answers = static_cast<int>(layout.AnswerColumns.size());
    for (int j = 0; j < answers; ++j) {
        const Text heading = reader.ReadCell(layout.HeadingRow, layout.AnswerColumns[j]);
        session.Members.SetCells(session.RosterColCount + 1 + j, 0, heading);
        session.Pending.SetCells(session.RosterColCount + 1 + j, 0, heading);
    }

    // The answers of a row are found among the cells the row holds, not by
    // reading every answer column: a sheet whose used range is far wider
    // than its cells costs no more than its cells. answerOf gives, per sheet
    // column from firstAnswerCol, the first answer (from 1) read from it, and
    // nextSame the next answer read from the same column (0 ends).
    int firstAnswerCol = 0;
    int lastAnswerCol = -1;
    if (answers > 0) {
        const auto [low, high] =
            std::minmax_element(layout.AnswerColumns.begin(), layout.AnswerColumns.end());
        firstAnswerCol = *low;
        lastAnswerCol = *high;
    }
    std::vector<int> answerOf(static_cast<std::size_t>(lastAnswerCol - firstAnswerCol + 1), 0);
    std::vector<int> nextSame(static_cast<std::size_t>(answers) + 1, 0);
    for (int j = answers; j >= 1; --j) {
        int& first = answerOf[layout.AnswerColumns[j - 1] - firstAnswerCol];
        nextSame[j] = first;
        first = j;
    }

    // Destroyed before the caller's scope closes the reader: the pending
    // table is compacted first, also when a count does not convert.
    MatchIndex matches(session);
    KeySuggestions suggestions(session.Members);
    for (int i = layout.FirstRow; i <= layout.LastRow; ++i) {
        Text key = reader.ReadCell(i, layout.KeyColumn);
        const int row = matches.MemberRow(key);
        if (row == 0) {
            if (i >= layout.FirstRecordedRow && !key.empty()) {
                Text suggestion = suggestions.For(key);
                session.Unmatched.push_back({fileName, i, std::move(key), std::move(suggestion)});
            }
            continue;
        }
        matches.CountResponse(row);
        matches.ClearAnswers(row, answers);
        reader.ReadCellsOfRow(i, firstAnswerCol, lastAnswerCol, [&](int col, std::u16string_view text) {
            for (int j = answerOf[col - firstAnswerCol]; j != 0; j = nextSame[j])
                matches.WriteAnswer(row, j, text);
        });
        matches.RemovePending(key);
    }
    matches.Finish();
}

}  // namespace quillmere
