#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/CellArena.h"
#include "core/table/HeldCell.h"
#include "core/table/TextPool.h"

namespace quillmere {

using Text = std::u16string;
using TextList = std::vector<Text>;

// A rectangle of text cells addressed as (row, column), both from 0, with
// row 0 as the one fixed heading row.
//
// The cell store does not depend on the counts: shrinking RowCount or
// ColCount hides cells but keeps their texts, and growing the counts shows
// them again. Every stored row belongs to one table row; the whole-row
// operations at the end move a row's texts together, hidden ones included.
//
// Only cells that hold a text cost memory: a row keeps its non-empty cells
// as (column, text id) pairs in column order, and the texts themselves live
// once in a TextPool, which the tables of a session share. A table of a
// million rows and sixteen thousand columns with two texts in it stays small.
// The rows' cells lie in runs of a CellArena of the table's own, so a copy
// of a table copies its cells, never its runs.
class TallyTable {
public:
    // A table with a pool of its own.
    TallyTable();
    // A table whose texts go to pool, which other tables may share.
    explicit TallyTable(std::shared_ptr<TextPool> pool);
    // A copy holds its cells in one run after the other, without the
    // source's spare room; it shares the source's pool.
    TallyTable(const TallyTable& other);
    TallyTable& operator=(const TallyTable& other);
    TallyTable(TallyTable&&) noexcept = default;
    TallyTable& operator=(TallyTable&&) noexcept = default;

    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    static constexpr int FixedRows() { return 1; }

    // Values below 1 are taken as 1. No cell text changes.
    void SetRowCount(int count);
    void SetColCount(int count);

    // The stored text, empty for a cell never written, also outside the
    // counts. The view stays valid while the table's pool lives, whatever is
    // written to the table afterwards.
    std::u16string_view Cell(int row, int col) const { return pool_->View(CellId(row, col)); }
    // The id of that text in the table's pool (TextOf), 0 for the empty text.
    TextId CellId(int row, int col) const;
    void SetCell(int row, int col, std::u16string_view text);
    // SetCell with a text already in the table's pool, for a caller that
    // writes the same texts many times and keeps their ids (InternText).
    void SetCellId(int row, int col, TextId id);
    // The id of text in the table's pool, which the tables sharing the pool
    // share too; it stays valid as long as the pool does.
    TextId InternText(std::u16string_view text) { return pool_->Intern(text); }
    // Room in the pool for about `more` new texts (TextPool::Reserve).
    void ReserveTexts(std::size_t more) { pool_->Reserve(more); }

    // The row as exactly ColCount texts.
    TextList Rows(int row) const;

    // Empties every stored cell of the row, also those right of ColCount.
    void Clear(int row);
    // Empties the row's cells of columns first .. end - 1, also those right
    // of ColCount.
    void ClearCells(int row, int first, int end);

    // Cell k gets list[k] for k < min(list.size(), ColCount); cells beyond the
    // list keep their texts, items beyond ColCount are dropped.
    void Assign(int row, const TextList& list);
    // The same as Assign(row, source.Rows(sourceRow)), without the copy of the list.
    void Assign(int row, const TallyTable& source, int sourceRow);
    // Cells 0 .. count - 1 of row get the texts of those of sourceRow in
    // source, whatever the counts of either table; the others stay.
    void AssignColumns(int row, const TallyTable& source, int sourceRow, int count);

    // Room in the row for `more` cells beyond those it holds, taken at once
    // when a caller knows how many it is about to write. No text changes.
    void ReserveCells(int row, int more);
    // Room for rows rows holding about cells cells in all, for a caller
    // about to write a whole table: their runs then lie in one block.
    void ReserveRows(int rows, std::size_t cells);
    // ReserveCells for every row that holds cells, in one pass over the
    // table instead of moving each row when it grows: for a caller about to
    // widen most rows.
    void ReserveCellsInEveryRow(int more);
    // Whole stored rows, hidden texts included: every column up to the last
    // one that holds a text (an empty list for a row without texts).
    TextList StoredRow(int row) const;
    // The cells of the row that hold a text, in column order, hidden ones
    // included. Valid until the table changes.
    std::span<const HeldCell> HeldCells(int row) const;
    // The text of a HeldCell's id.
    std::u16string_view TextOf(TextId id) const { return pool_->View(id); }
    // The pool's TextPool::PrefetchEntry and PrefetchUnits.
    void PrefetchTextEntry(TextId id) const { pool_->PrefetchEntry(id); }
    void PrefetchTextUnits(TextId id) const { pool_->PrefetchUnits(id); }
    // For a caller about to InternText(text): the pool's TextPool::PrefetchSlot.
    void PrefetchIntern(std::u16string_view text) const { pool_->PrefetchSlot(TextPool::HashText(text)); }
    // For a caller about to read or write a row at random: where the row's
    // cells lie (PrefetchRow), then, once that has come, the first few cache
    // lines of the row's room (PrefetchCells), asked into the cache.
    void PrefetchRow(int row) const;
    void PrefetchCells(int row) const;
    // TextPool::HashText of that text, kept by the pool.
    std::uint32_t TextHash(TextId id) const { return pool_->Hash(id); }
    // True when other keeps its texts in this table's pool: then a text of
    // either has one id, and texts compare as their ids do.
    bool SharesPool(const TallyTable& other) const { return pool_ == other.pool_; }
    // Rows from 0 that may hold texts; every row from here on holds none.
    int StoredRowCount() const { return static_cast<int>(rows_.size()); }

    // Empties the whole store; the counts stay.
    void ClearStore();
    // Empties the store, as ClearStore, and lets this table and other (also
    // emptied) put their texts in a new pool of their own: the texts of
    // earlier contents are let go once no other table holds the old pool.
    void ClearStoreWithNewPool(TallyTable& other);
    // Makes this table a copy of source and other a copy of otherSource,
    // the two copies sharing a copy of the sources' pool (each its own when
    // the sources do not share one). Nothing is shared with the sources
    // afterwards: the copies may change on another thread while the sources
    // are read.
    void CopyPair(const TallyTable& source, TallyTable& other, const TallyTable& otherSource);
    // Reorders rows first .. first + order.size() - 1 so that position i
    // receives the stored row that was at first + order[i]. order must be a
    // permutation of 0 .. order.size() - 1.
    void PermuteRows(int first, const std::vector<int>& order);
    // Removes the stored rows whose flag is set (flags indexed by row) and
    // closes the gaps; rows after them move up in their order. The counts stay.
    void RemoveStoredRows(const std::vector<bool>& remove);

private:
    // A stored row: the first Size cells of a run of Capacity cells in arena_.
    struct Row {
        HeldCell* Cells = nullptr;
        std::uint32_t Size = 0;
        std::uint32_t Capacity = 0;

        std::span<HeldCell> Held() const { return {Cells, Size}; }
    };

    Row& EnsureRow(int row);
    // Room in row for cells cells. Exactly that many when exact, else some
    // to spare, so that a row written cell by cell moves seldom. May move
    // this table's runs (Repack): no pointer into a row is kept across it.
    void MakeRoom(Row& row, std::size_t cells, bool exact);
    // Copies every row's cells into a fresh arena, leaving behind the room
    // runs gave back (or, for a copy, the source's arena). With keepRoom a
    // run keeps its capacity, and a row that holds cells gets room for at
    // least `more` beyond them; without, each row has room for its cells only.
    void Repack(bool keepRoom, std::size_t more = 0);
    // Repack, keeping the room, when the room runs gave back outgrows what
    // they hold.
    void CompactIfWasteful();
    // The id in this table's pool of a text of source.
    TextId IdFrom(const TallyTable& source, TextId id);

    int rowCount_ = 1;
    int colCount_ = 1;
    std::shared_ptr<TextPool> pool_;
    platform::LargeVector<Row> rows_;  // rows_[row]; rows grow on demand
    CellArena arena_;                  // the rows' runs
};

}  // namespace quillmere
