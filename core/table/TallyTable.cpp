/*
 * Keeps each row as a run of (column, id) cells sorted by column, the runs in the table's arena
 * and the texts in the pool. Reads find a cell by binary search. Writes make the row exist with
 * EnsureRow, then get space from MakeRoom, which may move that row's run or, through
 * CompactIfWasteful and Repack, the runs of the whole table. So a Row reference or an index is
 * held across MakeRoom, and cell pointers are taken afresh. Cells right of colCount_ are stored
 * too; Rows and both Assign methods stop at it.
 */
#include "TallyTable.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

#include "platform/Prefetch.h"

namespace quillmere {

namespace {

// Compacting a table that wastes less than this costs more than it gives back.
constexpr std::size_t kLeastWasteToCompact = std::size_t{1} << 16;

// The first held cell of the row at or right of col.
template <typename Cell>
auto CellAt(std::span<Cell> cells, std::uint32_t col) {
    // The cells must be sorted by column. With columns 0, 2 and 5, col 3 finds the cell of column
    // 5 and col 6 gives the end, so a caller looking for col itself must still compare Col.
    return std::lower_bound(cells.begin(), cells.end(), col,
                            [](const HeldCell& c, std::uint32_t k) { return c.Col < k; });
}

}  // namespace

TallyTable::TallyTable() : TallyTable(std::make_shared<TextPool>()) {}

TallyTable::TallyTable(std::shared_ptr<TextPool> pool) : pool_(std::move(pool)) {}

TallyTable::TallyTable(const TallyTable& other)
    : rowCount_(other.rowCount_), colCount_(other.colCount_), pool_(other.pool_), rows_(other.rows_) {
    Repack(false);  // the rows still point into other's arena
}

TallyTable& TallyTable::operator=(const TallyTable& other) {
    if (this != &other) {
        TallyTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void TallyTable::SetRowCount(int count) { rowCount_ = std::max(count, 1); }

void TallyTable::SetColCount(int count) { colCount_ = std::max(count, 1); }

TextId TallyTable::CellId(int row, int col) const {
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= rows_.size()) return 0;
    const std::span<const HeldCell> cells = rows_[row].Held();
    const auto it = CellAt(cells, static_cast<std::uint32_t>(col));
    return it != cells.end() && it->Col == static_cast<std::uint32_t>(col) ? it->Id : 0;
}

void TallyTable::SetCell(int row, int col, std::u16string_view text) {
    if (row < 0 || col < 0) return;
    if (text.empty()) {
        // Id 0 is the empty text, and SetCellId removes the cell for it, so no held cell carries
        // an empty text.
        SetCellId(row, col, 0);
        return;
    }
    SetCellId(row, col, pool_->Intern(text));
}

void TallyTable::SetCellId(int row, int col, TextId id) {
    if (row < 0 || col < 0) return;
    if (id == 0 && static_cast<std::size_t>(row) >= rows_.size()) return;  // already reads empty
    Row& cells = EnsureRow(row);
    const auto c = static_cast<std::uint32_t>(col);
    // Rows are mostly written left to right: the new cell goes at the end.
    if (cells.Size == 0 || cells.Cells[cells.Size - 1].Col < c) {
        if (id == 0) return;
        // MakeRoom may change cells.Cells but does not move the Row itself, so the reference stays
        // good.
        MakeRoom(cells, cells.Size + std::size_t{1}, false);
        cells.Cells[cells.Size++] = {c, id};
        return;
    }
    const std::span<HeldCell> held = cells.Held();
    // An index, since MakeRoom below may move the run. It is less than Size: the last cell's
    // column is at least c, or the branch above would have returned.
    const auto at = static_cast<std::size_t>(CellAt(held, c) - held.begin());
    if (cells.Cells[at].Col == c) {
        if (id != 0) {
            cells.Cells[at].Id = id;
        } else {
            std::copy(cells.Cells + at + 1, cells.Cells + cells.Size, cells.Cells + at);
            --cells.Size;
        }
    } else if (id != 0) {
        MakeRoom(cells, cells.Size + std::size_t{1}, false);
        // Copied from the back because the ranges overlap. Writing column 3 into 0, 2, 5 gives at
        // = 2: the cell of column 5 moves to index 3 and the new one takes index 2.
        std::copy_backward(cells.Cells + at, cells.Cells + cells.Size, cells.Cells + cells.Size + 1);
        cells.Cells[at] = {c, id};
        ++cells.Size;
    }
}

TextList TallyTable::Rows(int row) const {
    TextList list(colCount_);
    for (const HeldCell& cell : HeldCells(row)) {
        if (cell.Col >= static_cast<std::uint32_t>(colCount_)) break;
        list[cell.Col] = pool_->View(cell.Id);
    }
    return list;
}

void TallyTable::Clear(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    arena_.Give(rows_[row].Capacity);
    rows_[row] = Row();
    // A merge clears most pending rows one by one.
    CompactIfWasteful();
}

void TallyTable::ClearCells(int row, int first, int end) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || end <= first) return;
    Row& cells = rows_[row];
    const std::span<HeldCell> held = cells.Held();
    const auto from = CellAt(held, static_cast<std::uint32_t>(std::max(first, 0)));
    const auto to = CellAt(held, static_cast<std::uint32_t>(std::max(end, 0)));
    // With cells in columns 1, 3, 4, 7, first 3 and end 5, from is index 1 and to is index 3: the
    // cell of column 7 moves to index 1 and Size drops to 2. The run keeps its capacity.
    std::copy(to, held.end(), from);
    cells.Size -= static_cast<std::uint32_t>(to - from);
}

void TallyTable::Assign(int row, const TextList& list) {
    const int n = std::min(static_cast<int>(list.size()), colCount_);
    for (int k = 0; k < n; ++k) SetCell(row, k, list[k]);
}

TextId TallyTable::IdFrom(const TallyTable& source, TextId id) {
    // An id is good only in its own pool, so a text from another pool is interned here.
    return source.pool_ == pool_ ? id : pool_->Intern(source.pool_->View(id));
}

void TallyTable::Assign(int row, const TallyTable& source, int sourceRow) {
    AssignColumns(row, source, sourceRow, std::min(source.ColCount(), colCount_));
}

void TallyTable::AssignColumns(int row, const TallyTable& source, int sourceRow, int count) {
    if (row < 0 || count <= 0) return;
    const auto n = static_cast<std::uint32_t>(count);
    if (source.HeldCells(sourceRow).empty() && static_cast<std::size_t>(row) >= rows_.size()) return;
    Row& target = EnsureRow(row);  // first: it may move the rows of this table
    // The source's cells left of n, then this row's own cells from n on.
    const std::span<const HeldCell> sourceCells = source.HeldCells(sourceRow);
    // Example with count 3: source columns 0, 2, 4 give taken 2; target columns 1, 3, 5 give
    // keptAt 1 and kept 2. The cells of columns 3 and 5 move to indexes 2 and 3, and columns 0 and
    // 2 fill the front, 4 cells in all.
    const auto taken = static_cast<std::size_t>(CellAt(sourceCells, n) - sourceCells.begin());
    const std::span<HeldCell> targetCells = target.Held();
    const auto keptAt = static_cast<std::size_t>(CellAt(targetCells, n) - targetCells.begin());
    const std::size_t kept = target.Size - keptAt;
    MakeRoom(target, taken + kept, true);
    // Only now: making room may have moved the source's cells too, when
    // the source is this table. A row assigned from itself keeps its cells.
    const std::span<const HeldCell> from = source.HeldCells(sourceRow);
    HeldCell* cells = target.Cells;
    // The kept cells shift before the taken ones are written over their old places. The copy runs
    // from the back when they move right, as the ranges may overlap.
    if (taken > keptAt)
        std::copy_backward(cells + keptAt, cells + target.Size, cells + taken + kept);
    else if (taken < keptAt)
        std::copy(cells + keptAt, cells + target.Size, cells + taken);
    for (std::size_t k = 0; k < taken; ++k) cells[k] = {from[k].Col, IdFrom(source, from[k].Id)};
    target.Size = static_cast<std::uint32_t>(taken + kept);
}

void TallyTable::ReserveCells(int row, int more) {
    if (row < 0 || more <= 0) return;
    Row& cells = EnsureRow(row);
    MakeRoom(cells, cells.Size + static_cast<std::size_t>(more), true);
}

TextList TallyTable::StoredRow(int row) const {
    const std::span<const HeldCell> cells = HeldCells(row);
    if (cells.empty()) return {};
    TextList list(cells.back().Col + 1);
    for (const HeldCell& cell : cells) list[cell.Col] = pool_->View(cell.Id);
    return list;
}

std::span<const HeldCell> TallyTable::HeldCells(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
    return rows_[row].Held();
}

void TallyTable::PrefetchRow(int row) const {
    if (row >= 0 && static_cast<std::size_t>(row) < rows_.size()) platform::Prefetch(&rows_[row]);
}

void TallyTable::PrefetchCells(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    // A widened member's row spans a few cache lines; more than that are
    // not worth asking for ahead.
    constexpr std::size_t kLine = 64 / sizeof(HeldCell);
    constexpr std::size_t kMostCells = 8 * kLine;
    const Row& r = rows_[row];
    // Capacity rather than Size, because a coming write may use the spare room.
    const std::size_t cells = std::min<std::size_t>(r.Capacity, kMostCells);
    for (std::size_t k = 0; k < cells; k += kLine) platform::Prefetch(r.Cells + k);
}

void TallyTable::ClearStore() {
    decltype(rows_)().swap(rows_);
    arena_ = CellArena();
}

void TallyTable::ClearStoreWithNewPool(TallyTable& other) {
    ClearStore();
    other.ClearStore();
    // Both stores are empty by now: an id left from the old pool would name some other text, or
    // none, in the new one.
    pool_ = std::make_shared<TextPool>();
    other.pool_ = pool_;
}

void TallyTable::CopyPair(const TallyTable& source, TallyTable& other, const TallyTable& otherSource) {
    // Each copy keeps the ids of its source, so its pool must be a copy of
    // the source's own.
    std::shared_ptr<TextPool> pool = source.pool_->Copy();
    // Sources that share a pool get copies that share one, so equal ids still mean equal texts
    // across the two copies.
    std::shared_ptr<TextPool> otherPool =
        otherSource.pool_ == source.pool_ ? pool : otherSource.pool_->Copy();
    *this = source;
    pool_ = std::move(pool);
    other = otherSource;
    other.pool_ = std::move(otherPool);
}

void TallyTable::PermuteRows(int first, const std::vector<int>& order) {
    if (order.empty() || first < 0) return;
    const std::size_t end = static_cast<std::size_t>(first) + order.size();
    if (rows_.size() < end) rows_.resize(end);
    // Only the Row records move; the cells stay in their runs. With first 1 and order {2, 0, 1},
    // row 1 gets old row 3, row 2 old row 1 and row 3 old row 2. An index given twice would leave
    // two rows sharing one run.
    std::vector<Row> moved(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        assert(order[i] >= 0 && static_cast<std::size_t>(order[i]) < order.size());
        moved[i] = rows_[first + order[i]];
    }
    std::copy(moved.begin(), moved.end(), rows_.begin() + first);
}

void TallyTable::RemoveStoredRows(const std::vector<bool>& remove) {
    std::size_t kept = 0;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (row < remove.size() && remove[row]) {
            arena_.Give(rows_[row].Capacity);
            continue;
        }
        rows_[kept++] = rows_[row];
    }
    // Must come before the compaction: the records past kept are leftovers whose runs now belong
    // to rows moved up or were given back, and Repack would copy them again.
    rows_.resize(kept);
    CompactIfWasteful();
}

TallyTable::Row& TallyTable::EnsureRow(int row) {
    if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(row + 1);
    return rows_[row];
}

void TallyTable::MakeRoom(Row& row, std::size_t cells, bool exact) {
    if (cells <= row.Capacity) return;
    if (cells > UINT32_MAX) throw std::length_error("a row of the table holds too many cells");
    if (row.Capacity > 0 && arena_.Extend(row.Cells, row.Capacity, cells - row.Capacity)) {
        row.Capacity = static_cast<std::uint32_t>(cells);
        return;
    }
    // About to take new room anyway: first get back what moved rows left behind.
    CompactIfWasteful();
    // Doubling keeps cell-by-cell writing cheap: the first cell gets room for 4, and a fifth that
    // finds no room in place gets a run of 8.
    const std::size_t capacity =
        exact ? cells
              : std::min<std::size_t>(std::max({cells, 2 * std::size_t{row.Capacity}, std::size_t{4}}),
                                      UINT32_MAX);
    HeldCell* run = arena_.Take(capacity);
    std::copy_n(row.Cells, row.Size, run);
    arena_.Give(row.Capacity);
    row.Cells = run;
    row.Capacity = static_cast<std::uint32_t>(capacity);
}

void TallyTable::ReserveRows(int rows, std::size_t cells) {
    if (rows > 0) rows_.reserve(static_cast<std::size_t>(rows));
    arena_.Reserve(cells);
}

void TallyTable::ReserveCellsInEveryRow(int more) {
    if (more > 0) Repack(true, static_cast<std::size_t>(more));
}

void TallyTable::CompactIfWasteful() {
    // The waste has to exceed both what is held and the floor, so that a pass frees more than it
    // copies: with 10,000 held it starts above 65,536, with 100,000 held above 100,000.
    if (arena_.Wasted() > std::max(arena_.Held(), kLeastWasteToCompact)) Repack(true);
}

void TallyTable::Repack(bool keepRoom, std::size_t more) {
    const auto capacity = [keepRoom, more](const Row& row) -> std::size_t {
        if (!keepRoom) return row.Size;
        if (row.Size == 0) return row.Capacity;
        // With Size 3 and Capacity 8, a more of 4 keeps 8 and a more of 10 gives 13.
        return std::max<std::size_t>(row.Capacity, std::min<std::size_t>(row.Size + more, UINT32_MAX));
    };
    std::size_t cells = 0;
    for (const Row& row : rows_) cells += capacity(row);
    CellArena fresh;
    fresh.Reserve(cells);
    for (Row& row : rows_) {
        const std::size_t room = capacity(row);
        if (room == 0) {
            row = Row();  // also a copied row that held no cell in the source's room
            continue;
        }
        HeldCell* run = fresh.Take(room);
        std::copy_n(row.Cells, row.Size, run);
        row.Cells = run;
        row.Capacity = static_cast<std::uint32_t>(room);
    }
    // Last, because until here the old arena may still hold the cells being copied.
    arena_ = std::move(fresh);
}

}  // namespace quillmere
