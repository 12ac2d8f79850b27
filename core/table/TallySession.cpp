#include "TallySession.h"

#include "core/messages/Messages.h"

namespace quillmere {

TextList StartHeadings(Language language) {
    return {MessageText(Message::AnswerCountHeading, language), u"id", u"クラス", u"出席番号", u"学生氏名"};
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
