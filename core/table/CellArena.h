#pragma once

#include <cstddef>
#include <vector>

#include "core/table/HeldCell.h"

namespace quillmere {

// Room for the rows of a table: runs of cells cut from a few large blocks
// instead of one heap allocation per row. A roster of a hundred thousand
// rows otherwise costs that many allocations to load, and as many again
// when the merge widens every answered row.
//
// Rows are mostly written one after the other, so the run taken last grows
// where it lies (Extend). A run that has to move leaves its room behind
// (Give); the owner gets that back by copying the runs it still uses into a
// fresh arena once Wasted outgrows Held. Blocks never move: a run stays
// where it is until the arena goes.
class CellArena {
public:
    CellArena() = default;
    ~CellArena();
    CellArena(CellArena&& other) noexcept;
    CellArena& operator=(CellArena&& other) noexcept;
    CellArena(const CellArena&) = delete;
    CellArena& operator=(const CellArena&) = delete;

    // A run of count cells (count > 0), not yet written. Throws
    // std::bad_alloc when there is no room.
    HeldCell* Take(std::size_t count);
    // Grows the run [run, run + count) by more cells in place, when it is
    // the last run taken and its block has the room; false leaves it as it is.
    bool Extend(const HeldCell* run, std::size_t count, std::size_t more);
    // The run of count cells is no longer used.
    void Give(std::size_t count) { given_ += count; }
    // Makes the next cells - up to count - come from one block, so that a
    // copy of a whole table takes one block of the size it needs.
    void Reserve(std::size_t count);

    // Cells in runs still in use.
    std::size_t Held() const { return taken_ - given_; }
    // Cells given back or left unused at the end of a full block.
    std::size_t Wasted() const { return given_ + unusedEnds_; }

private:
    struct Block {
        HeldCell* Data;
        std::size_t Cells;
    };

    void NewBlock(std::size_t cells);
    void Release() noexcept;

    std::vector<Block> blocks_;
    std::size_t used_ = 0;        // cells of the last block taken
    std::size_t allCells_ = 0;    // of all blocks together
    std::size_t taken_ = 0;       // cells of every run taken, given back ones included
    std::size_t given_ = 0;       // cells of runs given back
    std::size_t unusedEnds_ = 0;  // cells left at the end of blocks before the last
};

}  // namespace quillmere
