#include "CellArena.h"

#include <algorithm>
#include <utility>

#include "platform/LargePages.h"

namespace quillmere {

namespace {

// Cells of the first block: a small table (a list of unmatched responses,
// a test's few rows) stays small. Each further block is as large as all
// before it together, up to a size that large pages back.
constexpr std::size_t kFirstBlockCells = std::size_t{1} << 10;
constexpr std::size_t kLargestBlockCells = std::size_t{1} << 19;

}  // namespace

CellArena::~CellArena() { Release(); }

CellArena::CellArena(CellArena&& other) noexcept
    : blocks_(std::exchange(other.blocks_, {})),
      used_(std::exchange(other.used_, 0)),
      allCells_(std::exchange(other.allCells_, 0)),
      taken_(std::exchange(other.taken_, 0)),
      given_(std::exchange(other.given_, 0)),
      unusedEnds_(std::exchange(other.unusedEnds_, 0)) {}

CellArena& CellArena::operator=(CellArena&& other) noexcept {
    if (this != &other) {
        Release();
        blocks_ = std::exchange(other.blocks_, {});
        used_ = std::exchange(other.used_, 0);
        allCells_ = std::exchange(other.allCells_, 0);
        taken_ = std::exchange(other.taken_, 0);
        given_ = std::exchange(other.given_, 0);
        unusedEnds_ = std::exchange(other.unusedEnds_, 0);
    }
    return *this;
}

void CellArena::Release() noexcept {
    for (const Block& block : blocks_) platform::FreeLarge(block.Data, block.Cells * sizeof(HeldCell));
    blocks_.clear();
}

void CellArena::NewBlock(std::size_t cells) {
    blocks_.reserve(blocks_.size() + 1);  // so that the block is never lost
    auto* data = static_cast<HeldCell*>(platform::AllocateLarge(cells * sizeof(HeldCell)));
    if (!blocks_.empty()) unusedEnds_ += blocks_.back().Cells - used_;
    blocks_.push_back({data, cells});
    allCells_ += cells;
    used_ = 0;
}

void CellArena::Reserve(std::size_t count) {
    if (count > 0 && (blocks_.empty() || blocks_.back().Cells - used_ < count)) NewBlock(count);
}

HeldCell* CellArena::Take(std::size_t count) {
    if (blocks_.empty() || blocks_.back().Cells - used_ < count)
        NewBlock(std::max(count, std::clamp(allCells_, kFirstBlockCells, kLargestBlockCells)));
    HeldCell* run = blocks_.back().Data + used_;
    used_ += count;
    taken_ += count;
    return run;
}

bool CellArena::Extend(const HeldCell* run, std::size_t count, std::size_t more) {
    if (blocks_.empty()) return false;
    const Block& last = blocks_.back();
    if (run + count != last.Data + used_ || last.Cells - used_ < more) return false;
    used_ += more;
    taken_ += more;
    return true;
}

}  // namespace quillmere
