#include "ResponseMerger.h"

#include "AnswerCount.h"

namespace quillmere {

ResponseMerger::ResponseMerger(TallySession& session) : session_(session) {
    IndexMembers();
    const TallyTable& pending = session_.StringGrid2;
    const int rows = pending.RowCount();
    nextPending_.assign(rows, 0);
    taken_.assign(rows, false);
    firstPending_.reserve(rows);
    // Walking upwards, each row becomes the head of its id's list and points
    // at the previous head, which lies below it.
    for (int r = rows - 1; r >= 1; --r) {
        int& head = firstPending_[pending.Cells(1, r)];
        nextPending_[r] = head;
        head = r;
    }
}

ResponseMerger::~ResponseMerger() { Finish(); }

void ResponseMerger::IndexMembers() {
    const TallyTable& members = session_.StringGrid1;
    memberRows_.clear();
    memberRows_.reserve(members.RowCount());
    for (int r = 1; r < members.RowCount(); ++r) memberRows_.try_emplace(members.Cells(1, r), r);
    membersStale_ = false;
}

int ResponseMerger::MemberRow(const Text& key) {
    if (membersStale_) IndexMembers();
    const auto found = memberRows_.find(key);
    return found == memberRows_.end() ? 0 : found->second;
}

void ResponseMerger::CountResponse(int row) {
    session_.DataState = ResponsesMerged;
    TallyTable& members = session_.StringGrid1;
    members.SetCells(0, row, NextAnswerCount(members.Cells(0, row)));
}

void ResponseMerger::WriteAnswer(int row, int j, Text answer) {
    const int col = session_.RosterColCount + j;
    // Only a roster without columns puts answers into the id column.
    if (col == 1) membersStale_ = true;
    session_.StringGrid1.SetCells(col, row, std::move(answer));
}

void ResponseMerger::RemovePending(const Text& key) {
    const auto found = firstPending_.find(key);
    if (found == firstPending_.end() || found->second == 0) return;
    const int row = found->second;
    found->second = nextPending_[row];
    taken_[row] = true;
    ++takenCount_;
}

void ResponseMerger::Finish() {
    if (takenCount_ == 0) return;
    TallyTable& pending = session_.StringGrid2;
    pending.RemoveStoredRows(taken_);
    pending.SetRowCount(pending.RowCount() - takenCount_);
    // Row numbers have changed: nothing more can be taken.
    firstPending_.clear();
    taken_.assign(taken_.size(), false);
    takenCount_ = 0;
}

}  // namespace quillmere
