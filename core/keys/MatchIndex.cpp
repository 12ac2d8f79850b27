#include "MatchIndex.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "core/messages/Messages.h"
#include "core/table/AnswerCount.h"
#include "platform/Prefetch.h"
#include "unicode/Utf8.h"

namespace quillmere {

MatchIndex::MatchIndex(TallySession& session, Language language) : session_(session), language_(language) {
    IndexMembers();
    const TallyTable& members = session_.Members;
    const TallyTable& pending = session_.Pending;
    const int rows = pending.RowCount();
    nextPending_.assign(rows, 0);
    taken_.assign(rows, false);
    pendingOf_.assign(static_cast<std::size_t>(std::max(members.RowCount(), 0)), 0);
    const bool onePool = members.SharesPool(pending);
    // Walking upwards, each row becomes the head of its id's list and points
    // at the previous head, which lies below it. A pending row is a member's
    // copy, so its id is a member's; one that is not can never be taken.
    for (int r = rows - 1; r >= 1; --r) {
        const TextId id = pending.CellId(r, TallySession::kIdColumn);
        const std::uint32_t* first =
            onePool ? memberRows_->FindId(id) : memberRows_->Find(pending.TextOf(id));
        if (!first) continue;
        std::uint32_t& head = pendingOf_[*first];
        nextPending_[r] = head;
        head = r;
    }
    taking_ = true;
}

MatchIndex::~MatchIndex() { Finish(); }

void MatchIndex::IndexMembers() {
    const TallyTable& members = session_.Members;
    memberRows_.emplace(members, members.RowCount());
    bool inserted = false;
    // The first row of each id stays the one found.
    for (int r = TallyTable::FixedRows(); r < members.RowCount(); ++r) memberRows_->FindOrInsert(r, inserted);
    membersStale_ = false;
}

int MatchIndex::MemberRow(std::u16string_view key) {
    if (membersStale_) IndexMembers();
    const std::uint32_t* row = memberRows_->Find(key);
    return row ? static_cast<int>(*row) : 0;
}

bool MatchIndex::CanLookAhead() const { return session_.FirstAnswerColumn() != TallySession::kIdColumn; }

void MatchIndex::MemberRows(std::span<const std::u16string_view> keys, std::span<int> rows) {
    if (membersStale_) IndexMembers();
    std::uint32_t* found[kMostKeysAtOnce];
    for (std::size_t first = 0; first < keys.size(); first += kMostKeysAtOnce) {
        const std::size_t n = std::min(kMostKeysAtOnce, keys.size() - first);
        memberRows_->FindMany(keys.subspan(first, n), std::span(found, n));
        for (std::size_t k = 0; k < n; ++k) rows[first + k] = found[k] ? static_cast<int>(*found[k]) : 0;
    }
}

void MatchIndex::PrefetchPlaces(int memberRow) const {
    session_.Members.PrefetchRow(memberRow);
    if (taking_ && memberRow > 0 && static_cast<std::size_t>(memberRow) < pendingOf_.size())
        platform::Prefetch(&pendingOf_[static_cast<std::size_t>(memberRow)]);
}

void MatchIndex::PrefetchCells(int memberRow) const {
    session_.Members.PrefetchCells(memberRow);
    if (!taking_ || memberRow <= 0 || static_cast<std::size_t>(memberRow) >= pendingOf_.size()) return;
    const std::uint32_t pending = pendingOf_[static_cast<std::size_t>(memberRow)];
    if (pending == 0) return;
    session_.Pending.PrefetchRow(static_cast<int>(pending));
    platform::Prefetch(&nextPending_[pending]);
}

bool MatchIndex::CountResponse(int row) {
    session_.MarkResponsesMerged();  // also when the count does not convert
    TallyTable& members = session_.Members;
    const std::u16string_view count = members.Cell(row, TallySession::kCountColumn);
    const bool first = count.empty();
    std::optional<Text> next = NextAnswerCount(count);
    if (!next) throw std::runtime_error(Utf8FromUtf16(CountNotIntegerText(Text(count), language_)));
    members.SetCell(row, TallySession::kCountColumn, *next);
    return first;
}

void MatchIndex::WriteAnswers(int row, const TextList& answers) {
    ClearAnswers(row, static_cast<int>(answers.size()));
    // One step to the row's final size instead of doubling on the way.
    session_.Members.ReserveCells(row, static_cast<int>(answers.size()));
    for (int j = 1; j <= static_cast<int>(answers.size()); ++j) WriteAnswer(row, j, answers[j - 1]);
}

void MatchIndex::ClearAnswers(int row, int count) {
    if (count <= 0) return;
    const int first = session_.FirstAnswerColumn();
    // Only a roster without columns puts answers into the id column.
    if (first == 1) membersStale_ = true;
    session_.Members.ClearCells(row, first, first + count);
}

int MatchIndex::AnswerColumn(int j) {
    const int col = session_.FirstAnswerColumn() + j - 1;
    // Only a roster without columns puts answers into the id column.
    if (col == 1) membersStale_ = true;
    return col;
}

void MatchIndex::ClearAnswer(int row, int j) {
    const int col = AnswerColumn(j);
    session_.Members.ClearCells(row, col, col + 1);
}

void MatchIndex::WriteAnswer(int row, int j, std::u16string_view text) {
    session_.Members.SetCell(row, AnswerColumn(j), text);
}

void MatchIndex::WriteAnswer(int row, int j, TextId text) {
    session_.Members.SetCellId(row, AnswerColumn(j), text);
}

bool MatchIndex::SameRosterPart(int memberRow, int pendingRow) const {
    const TallyTable& members = session_.Members;
    const TallyTable& pending = session_.Pending;
    const auto first = static_cast<std::uint32_t>(TallySession::kIdColumn + 1);
    const auto last = static_cast<std::uint32_t>(std::max(session_.RosterColCount, 0));
    if (!members.SharesPool(pending)) {
        for (std::uint32_t c = first; c <= last; ++c)
            if (members.Cell(memberRow, static_cast<int>(c)) != pending.Cell(pendingRow, static_cast<int>(c)))
                return false;
        return true;
    }
    // One pool: the parts agree when they hold the same ids in the same
    // columns (an empty cell is not held), without a look-up per column.
    const auto part = [first, last](std::span<const HeldCell> cells) {
        const auto begin = std::ranges::find_if(cells, [first](const HeldCell& c) { return c.Col >= first; });
        const auto end = std::find_if(begin, cells.end(), [last](const HeldCell& c) { return c.Col > last; });
        return std::span<const HeldCell>(begin, end);
    };
    return std::ranges::equal(
        part(members.HeldCells(memberRow)), part(pending.HeldCells(pendingRow)),
        [](const HeldCell& a, const HeldCell& b) { return a.Col == b.Col && a.Id == b.Id; });
}

void MatchIndex::RemovePendingOf(int memberRow) {
    if (!taking_) return;
    TallyTable& pending = session_.Pending;
    // The list of a row that MemberRow found is the row's own: it is the
    // first of its id. Another row's is its id's first row's.
    std::uint32_t* head = &pendingOf_[static_cast<std::size_t>(memberRow)];
    if (*head == 0) {
        const std::uint32_t* first =
            memberRows_->FindId(session_.Members.CellId(memberRow, TallySession::kIdColumn));
        if (!first) return;
        head = &pendingOf_[*first];
    }
    if (*head == 0) return;
    // Usually the id's only row, taken without comparing the rows; among
    // rows sharing an id, the member's own.
    std::uint32_t* link = head;
    if (nextPending_[*head] != 0) {
        for (std::uint32_t* at = head; *at != 0; at = &nextPending_[*at]) {
            if (SameRosterPart(memberRow, static_cast<int>(*at))) {
                link = at;
                break;
            }
        }
    }
    const std::uint32_t row = *link;
    *link = nextPending_[row];
    taken_[row] = true;
    ++takenCount_;
    // The row goes at Finish; its cells can go now, the id too: the index
    // keeps the id's pool id, and the pool keeps the text. The room they
    // took serves the answers merged next.
    pending.Clear(static_cast<int>(row));
}

void MatchIndex::Finish() {
    if (takenCount_ == 0) return;
    TallyTable& pending = session_.Pending;
    pending.RemoveStoredRows(taken_);
    pending.SetRowCount(pending.RowCount() - takenCount_);
    // Row numbers have changed: nothing more can be taken.
    taking_ = false;
    taken_.assign(taken_.size(), false);
    takenCount_ = 0;
}

}  // namespace quillmere
