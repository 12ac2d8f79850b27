/*
 * Prepares the two tables of a tally together, so that their sizes stay equal: construction gives
 * them a small empty shape, BeginRoster drops the previous work and resizes both for a roster, and
 * Reset writes the headings.
 */
#include "TallySession.h"

namespace quillmere {

const TextList& StartHeadings() {
    static const TextList headings{u"回答", u"id", u"クラス", u"出席番号", u"学生氏名"};
    return headings;
}

TallySession::TallySession() {
    Members.ClearStoreWithNewPool(Pending);  // one pool for both tables
    for (TallyTable* table : {&Members, &Pending}) {
        table->SetColCount(5);
        table->SetRowCount(2);
    }
}

void TallySession::BeginRoster(int rowCount, int colCount) {
    State = DataState::RosterLoaded;
    Members.ClearStoreWithNewPool(Pending);
    Unmatched.clear();
    Sources.clear();
    DuplicateIds = 0;
    RosterRowCount = rowCount;
    RosterColCount = colCount;
    for (TallyTable* table : {&Members, &Pending}) {
        table->SetColCount(FirstAnswerColumn());
        table->SetRowCount(rowCount);
    }
}

void TallySession::Reset() {
    // Assign stops at ColCount, so all five headings land only while the tables are at least 5
    // columns wide, as the constructor leaves them.
    Members.Assign(0, StartHeadings());
    Pending.Assign(0, StartHeadings());
    State = DataState::NoRoster;
}

}  // namespace quillmere
