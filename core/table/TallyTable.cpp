#include "TallyTable.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace quillmere {

namespace {

// The first held cell of the row at or right of col.
auto CellAt(auto& cells, std::uint32_t col) {
    return std::lower_bound(cells.begin(), cells.end(), col,
                            [](const HeldCell& c, std::uint32_t k) { return c.Col < k; });
}

}  // namespace

TallyTable::TallyTable() : TallyTable(std::make_shared<TextPool>()) {}

TallyTable::TallyTable(std::shared_ptr<TextPool> pool) : pool_(std::move(pool)) {}

void TallyTable::SetRowCount(int count) { rowCount_ = std::max(count, 1); }

void TallyTable::SetColCount(int count) { colCount_ = std::max(count, 1); }

TextId TallyTable::CellId(int row, int col) const {
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= store_.size()) return 0;
    const Row& cells = store_[row];
    const auto it = CellAt(cells, static_cast<std::uint32_t>(col));
    return it != cells.end() && it->Col == static_cast<std::uint32_t>(col) ? it->Id : 0;
}

void TallyTable::SetCell(int row, int col, std::u16string_view text) {
    if (row < 0 || col < 0) return;
    if (text.empty()) {
        SetCellId(row, col, 0);
        return;
    }
    SetCellId(row, col, pool_->Intern(text));
}

void TallyTable::SetCellId(int row, int col, TextId id) {
    if (row < 0 || col < 0) return;
    if (id == 0 && static_cast<std::size_t>(row) >= store_.size()) return;  // already reads empty
    Row& cells = EnsureRow(row);
    const auto c = static_cast<std::uint32_t>(col);
    // Rows are mostly written left to right: the new cell goes at the end.
    if (cells.empty() || cells.back().Col < c) {
        if (id != 0) cells.push_back({c, id});
        return;
    }
    const auto it = CellAt(cells, c);
    if (it != cells.end() && it->Col == c) {
        if (id != 0)
            it->Id = id;
        else
            cells.erase(it);
    } else if (id != 0) {
        cells.insert(it, {c, id});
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
    if (row >= 0 && static_cast<std::size_t>(row) < store_.size()) Row().swap(store_[row]);
}

void TallyTable::ClearCells(int row, int first, int end) {
    if (row < 0 || static_cast<std::size_t>(row) >= store_.size() || end <= first) return;
    Row& cells = store_[row];
    const auto from = CellAt(cells, static_cast<std::uint32_t>(std::max(first, 0)));
    cells.erase(from, CellAt(cells, static_cast<std::uint32_t>(std::max(end, 0))));
}

void TallyTable::Assign(int row, const TextList& list) {
    const int n = std::min(static_cast<int>(list.size()), colCount_);
    for (int k = 0; k < n; ++k) SetCell(row, k, list[k]);
}

TextId TallyTable::IdFrom(const TallyTable& source, TextId id) {
    return source.pool_ == pool_ ? id : pool_->Intern(source.pool_->View(id));
}

void TallyTable::Assign(int row, const TallyTable& source, int sourceRow) {
    AssignColumns(row, source, sourceRow, std::min(source.ColCount(), colCount_));
}

void TallyTable::AssignColumns(int row, const TallyTable& source, int sourceRow, int count) {
    if (row < 0 || count <= 0) return;
    const auto n = static_cast<std::uint32_t>(count);
    if (source.HeldCells(sourceRow).empty() && static_cast<std::size_t>(row) >= store_.size()) return;
    Row& target = EnsureRow(row);  // first: it may move the rows of this table
    const std::span<const HeldCell> from = source.HeldCells(sourceRow);
    const auto fromEnd = CellAt(from, n);
    // The source's cells left of n, then this row's own cells from n on.
    Row cells;
    const auto keptBegin = CellAt(target, n);
    cells.reserve(static_cast<std::size_t>(fromEnd - from.begin()) +
                  static_cast<std::size_t>(target.end() - keptBegin));
    for (auto it = from.begin(); it != fromEnd; ++it) cells.push_back({it->Col, IdFrom(source, it->Id)});
    cells.insert(cells.end(), keptBegin, target.end());
    target = std::move(cells);
}

void TallyTable::ReserveCells(int row, int more) {
    if (row < 0 || more <= 0) return;
    Row& cells = EnsureRow(row);
    cells.reserve(cells.size() + static_cast<std::size_t>(more));
}

TextList TallyTable::StoredRow(int row) const {
    const std::span<const HeldCell> cells = HeldCells(row);
    if (cells.empty()) return {};
    TextList list(cells.back().Col + 1);
    for (const HeldCell& cell : cells) list[cell.Col] = pool_->View(cell.Id);
    return list;
}

std::span<const HeldCell> TallyTable::HeldCells(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= store_.size()) return {};
    return store_[row];
}

void TallyTable::ClearStore() { std::vector<Row>().swap(store_); }

void TallyTable::ClearStoreWithNewPool(TallyTable& other) {
    ClearStore();
    other.ClearStore();
    pool_ = std::make_shared<TextPool>();
    other.pool_ = pool_;
}

void TallyTable::CopyPair(const TallyTable& source, TallyTable& other, const TallyTable& otherSource) {
    // Each copy keeps the ids of its source, so its pool must be a copy of
    // the source's own.
    std::shared_ptr<TextPool> pool = source.pool_->Copy();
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
    if (store_.size() < end) store_.resize(end);
    std::vector<Row> moved(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        assert(order[i] >= 0 && static_cast<std::size_t>(order[i]) < order.size());
        moved[i] = std::move(store_[first + order[i]]);
    }
    std::move(moved.begin(), moved.end(), store_.begin() + first);
}

void TallyTable::RemoveStoredRows(const std::vector<bool>& remove) {
    std::size_t kept = 0;
    for (std::size_t row = 0; row < store_.size(); ++row) {
        if (row < remove.size() && remove[row]) continue;
        if (kept != row) store_[kept] = std::move(store_[row]);
        ++kept;
    }
    store_.resize(kept);
}

TallyTable::Row& TallyTable::EnsureRow(int row) {
    if (static_cast<std::size_t>(row) >= store_.size()) store_.resize(row + 1);
    return store_[row];
}

}  // namespace quillmere
