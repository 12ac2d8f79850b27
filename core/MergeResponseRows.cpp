#include "MergeResponseRows.h"

#include <filesystem>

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
        Text heading = reader.ReadCell(layout.HeadingRow, layout.AnswerColumns[j]);
        session.Members.SetCells(session.RosterColCount + 1 + j, 0, heading);
        session.Pending.SetCells(session.RosterColCount + 1 + j, 0, std::move(heading));
    }

    // Destroyed before the caller's scope closes the reader: the pending
    // table is compacted first, also when a count does not convert.
    MatchIndex matches(session);
    KeySuggestions suggestions(session.Members);
    TextList texts;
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
        texts.resize(answers);
        for (int j = 0; j < answers; ++j) texts[j] = reader.ReadCell(i, layout.AnswerColumns[j]);
        matches.WriteAnswers(row, texts);
        matches.RemovePending(key);
    }
    matches.Finish();
}

}  // namespace quillmere
