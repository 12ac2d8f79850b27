#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/keys/IdIndex.h"
#include "core/table/TallySession.h"

namespace quillmere {

// The index a merge matches responses through: it finds a response's member
// and counts the match into a session, one response row at a time, with
// the results of a linear scan per row but without its cost: ids are looked
// up in a hash index of the all-members table, and the pending table keeps,
// per id, the list of its rows in table order. Rows taken from the pending
// table are only marked; Finish removes them all at once (whole stored rows)
// and lowers its RowCount. The destructor runs Finish, so the tables are
// whole again on every path, an exception included.
//
// While the index lives, the id columns of both tables and the pending table's
// rows must change only through it.
class MatchIndex {
public:
    // language: that of the message when a count does not convert.
    MatchIndex(TallySession& session, Language language);
    ~MatchIndex();
    MatchIndex(const MatchIndex&) = delete;
    MatchIndex& operator=(const MatchIndex&) = delete;

    // The first data row of the all-members table whose id equals key
    // exactly, or 0 when there is none.
    int MemberRow(std::u16string_view key);

    // Whether the member rows of responses may be looked up before the
    // answers of the responses before them are written: unless answers go
    // into the id column (a roster of ids alone), which changes the rows
    // ids find.
    bool CanLookAhead() const;
    // MemberRow of each of keys, rows[k] for keys[k], the look-ups side by
    // side (IdIndex::FindMany). Only where CanLookAhead.
    void MemberRows(std::span<const std::u16string_view> keys, std::span<int> rows);

    // For a caller about to count responses of member rows found at random
    // (MemberRows): asks into the cache what CountResponse, the answers and
    // RemovePendingOf of memberRow will read, in two steps some rows apart,
    // the second once the first has come: where the member's row and its
    // pending list lie, then the row's cells and the pending row.
    void PrefetchPlaces(int memberRow) const;
    void PrefetchCells(int memberRow) const;

    // A response matched member row: the state becomes ResponsesMerged and
    // the member's count goes up by one. True when it is the member's first
    // response (the count was empty). Throws std::runtime_error
    // (CountNotIntegerText) when the count cell does not convert; nothing
    // else changes then.
    bool CountResponse(int row);

    // answers[j - 1] into answer column j of member row, replacing earlier
    // answers: ClearAnswers, then WriteAnswer for each.
    void WriteAnswers(int row, const TextList& answers);

    // Empties answer columns 1 .. count of member row, for the answers of a
    // new response.
    void ClearAnswers(int row, int count);
    // Empties answer column j (from 1) of member row.
    void ClearAnswer(int row, int j);
    // text into answer column j (from 1) of member row.
    void WriteAnswer(int row, int j, std::u16string_view text);
    // The same for a text already in the members' pool (TallyTable::InternText).
    void WriteAnswer(int row, int j, TextId text);

    // The pending row of member row leaves the pending table: of the pending
    // rows carrying its id, the first whose roster part equals the member's
    // (rows of another member with the same id stay), else the first. The
    // ids are those the tables had when the index was made.
    void RemovePendingOf(int memberRow);

    // Removes the rows taken from the pending table. Safe to call again.
    void Finish();

private:
    static constexpr std::size_t kMostKeysAtOnce = 64;

    void IndexMembers();
    // Columns 2 .. RosterColCount of a member's row and a pending row agree.
    bool SameRosterPart(int memberRow, int pendingRow) const;
    // The members' table column of answer column j (from 1); the id index
    // goes stale when that is the id column.
    int AnswerColumn(int j);

    TallySession& session_;
    Language language_;
    std::optional<IdIndex> memberRows_;  // id -> first data row
    bool membersStale_ = false;          // an answer was written into the id column
    // Pending rows with the same id form a list in table order: pendingOf_
    // gives, for the first member row of that id, the first one not yet
    // taken, nextPending_ the one after it (0 ends the list).
    std::vector<std::uint32_t> pendingOf_;
    std::vector<std::uint32_t> nextPending_;
    bool taking_ = false;  // until Finish renumbers the pending rows
    std::vector<bool> taken_;
    int takenCount_ = 0;
};

}  // namespace quillmere
