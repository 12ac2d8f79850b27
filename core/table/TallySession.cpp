/*
 * Sets up and copies the state of a tally session: a new one is a small blank pair of tables,
 * BeginRoster empties and resizes them for a load, and both tables keep their texts in one pool.
 */
#include "TallySession.h"

#include "core/messages/Messages.h"

namespace quillmere {

TextList StartHeadings(Language language) {
    const TextList& example = ExampleRosterHeadings(language);
    TextList headings{MessageText(Message::AnswerCountHeading, language)};
    headings.insert(headings.end(), example.begin(), example.end());
    return headings;
}

TallySession::TallySession() {
    Members.ClearStoreWithNewPool(Pending);  // one pool for both tables
    for (TallyTable* table : {&Members, &Pending}) {
        table->SetColCount(5);
        table->SetRowCount(2);
    }
}

TallySession TallySession::Copy() const {
    TallySession copy = *this;
    // Until this call the copied tables still share this session's pool.
    copy.Members.CopyPair(Members, copy.Pending, Pending);
    return copy;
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
        // FirstAnswerColumn reads the RosterColCount set above: 4 roster columns give 5 table
        // columns, the count's and the roster's.
        table->SetColCount(FirstAnswerColumn());
        table->SetRowCount(rowCount);
    }
}

void TallySession::Reset(Language language) {
    const TextList headings = StartHeadings(language);
    Members.Assign(0, headings);
    Pending.Assign(0, headings);
    State = DataState::NoRoster;
}

}  // namespace quillmere
