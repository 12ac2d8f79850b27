#include "MergeResponseRows.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <vector>

#include "core/intake/CommandStopped.h"
#include "core/intake/SharedTextIds.h"
#include "core/keys/KeySuggestions.h"
#include "core/keys/MatchIndex.h"

namespace quillmere {

using workbook::CellTextMode;

namespace {

// The answer column (from 1) of each of the workbook's questions, and the
// number of answer columns the tables then have.
struct AnswerTargets {
    std::vector<int> Column;
    int Count = 0;
};

AnswerTargets PlaceAnswers(const TallySession& session, const TextList& headings,
                           AnswerColumnPlacement placement) {
    const int questions = static_cast<int>(headings.size());
    AnswerTargets targets;
    if (placement == AnswerColumnPlacement::FromWorkbook) {
        for (int j = 1; j <= questions; ++j) targets.Column.push_back(j);
        targets.Count = questions;
        return targets;
    }
    const TallyTable& members = session.Members;
    const int first = session.FirstAnswerColumn();
    targets.Count = std::max(members.ColCount() - first, 0);
    // Per heading, the columns that carry it, in order, and how many of
    // them the workbook's questions have taken so far.
    std::map<std::u16string_view, std::pair<std::vector<int>, std::size_t>> present;
    for (int j = 1; j <= targets.Count; ++j) present[members.Cell(0, first + j - 1)].first.push_back(j);
    for (const Text& heading : headings) {
        auto found = present.find(heading);
        if (found != present.end() && found->second.second < found->second.first.size()) {
            targets.Column.push_back(found->second.first[found->second.second++]);
        } else {
            targets.Column.push_back(++targets.Count);
        }
    }
    return targets;
}

}  // namespace

MergedRows MergeResponseRows(TallySession& session, workbook::SheetCells& sheet,
                             const ResponsesLayout& layout, const Text& fileName,
                             AnswerColumnPlacement placement, Language language,
                             workbook::ReadProgress* progress) {
    const int answers = static_cast<int>(layout.AnswerColumns.size());
    TextList headings;
    for (int j = 0; j < answers; ++j)
        headings.push_back(sheet.Cell(layout.HeadingRow, layout.AnswerColumns[j], CellTextMode::Formatted));
    const AnswerTargets targets = PlaceAnswers(session, headings, placement);
    const int firstAnswer = session.FirstAnswerColumn();
    for (TallyTable* table : {&session.Members, &session.Pending}) {
        table->SetColCount(firstAnswer + targets.Count);
        for (int j = 0; j < answers; ++j) table->SetCell(0, firstAnswer + targets.Column[j] - 1, headings[j]);
    }
    // Answer j lands in answer column j unless headings moved it.
    bool inOrder = true;
    for (int j = 0; j < answers; ++j) inOrder = inOrder && targets.Column[j] == j + 1;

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
        int& head = answerOf[layout.AnswerColumns[j - 1] - firstAnswerCol];
        nextSame[j] = head;
        head = j;
    }

    // A member's row grows by its count and answers in one step, not cell by
    // cell; when most members are about to get answers, every row grows in
    // one pass now. Only as far as the sheet holds cells to fill that room:
    // a heading of thousands of columns over rows of a few cells must not
    // reserve thousands of cells for each member.
    const auto sheetRows = static_cast<std::size_t>(std::max(layout.LastRow - layout.FirstRow + 1, 0));
    const auto room = static_cast<std::size_t>(answers) + 1;
    const bool reserveAhead = room * sheetRows <= 2 * sheet.HeldCellCount() + sheetRows;
    if (reserveAhead && 2 * sheetRows >= static_cast<std::size_t>(session.Members.RowCount()))
        session.Members.ReserveCellsInEveryRow(answers + 1);

    MergedRows merged;
    // Destroyed before the caller lets go of the sheet: the pending table is
    // compacted first, also when a count does not convert.
    MatchIndex matches(session, language);
    KeySuggestions suggestions(session.Members);
    SharedTextIds ids(session.Members, sheet);
    RowProgress rows(progress, std::max(layout.LastRow - layout.FirstRow + 1, 0));
    // The keys of a few rows are read, and their members looked up side by
    // side, before those rows are merged one by one; the members' rows are
    // then asked into the cache a few rows before each is written.
    constexpr int kRowsAhead = 64;
    constexpr int kCellsAhead = 8;
    std::array<Text, kRowsAhead> keys;
    std::array<std::u16string_view, kRowsAhead> keyViews;
    std::array<int, kRowsAhead> memberRows{};
    const int rowsAhead = matches.CanLookAhead() ? kRowsAhead : 1;
    int inBatch = 0;
    for (int i = layout.FirstRow; i <= layout.LastRow; ++i) {
        const int ahead = (i - layout.FirstRow) % rowsAhead;
        if (ahead == 0) {
            inBatch = std::min(rowsAhead, layout.LastRow - i + 1);
            for (int k = 0; k < inBatch; ++k) {
                keys[k] = sheet.Cell(i + k, layout.KeyColumn, CellTextMode::Formatted);
                keyViews[k] = keys[k];
            }
            if (rowsAhead > 1) {
                matches.MemberRows(std::span(keyViews.data(), inBatch),
                                   std::span(memberRows.data(), inBatch));
                for (int k = 0; k < inBatch; ++k) matches.PrefetchPlaces(memberRows[k]);
                for (int k = 0; k < std::min(kCellsAhead, inBatch); ++k) matches.PrefetchCells(memberRows[k]);
            }
        }
        if (rowsAhead > 1 && ahead + kCellsAhead < inBatch)
            matches.PrefetchCells(memberRows[ahead + kCellsAhead]);
        rows.At(i - layout.FirstRow);
        Text key = std::move(keys[ahead]);
        // An empty key reaches nobody, not even a roster line without an id.
        const int row = key.empty() ? 0 : rowsAhead > 1 ? memberRows[ahead] : matches.MemberRow(key);
        if (row == 0) {
            if (i >= layout.FirstRecordedRow && !key.empty()) {
                Text suggestion = suggestions.For(key);
                session.Unmatched.push_back({fileName, i, std::move(key), std::move(suggestion)});
                ++merged.Unmatched;
            }
            continue;
        }
        if (reserveAhead) session.Members.ReserveCells(row, answers + 1);
        const bool firstResponse = matches.CountResponse(row);
        ++merged.Matched;
        if (inOrder) {
            matches.ClearAnswers(row, answers);
        } else {
            for (int j = 0; j < answers; ++j) matches.ClearAnswer(row, targets.Column[j]);
        }
        sheet.VisitRowTexts(i, firstAnswerCol, lastAnswerCol, CellTextMode::Formatted,
                            [&](int col, const workbook::CellText& text) {
                                int j = answerOf[col - firstAnswerCol];
                                if (j == 0) return;
                                const TextId id = ids.IdOf(text);
                                for (; j != 0; j = nextSame[j])
                                    matches.WriteAnswer(row, targets.Column[j - 1], id);
                            });
        if (firstResponse) matches.RemovePendingOf(row);
    }
    matches.Finish();
    rows.Finish();
    return merged;
}

}  // namespace quillmere
