#include "TextPool.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace quillmere {

namespace {

// Units of the first block: large enough that a roster's texts take few
// blocks, small enough that a nearly empty session stays small. Each further
// block is as large as all before it together, up to a size that large
// pages back.
constexpr std::size_t kBlockUnits = 1 << 15;
constexpr std::size_t kLargestBlockUnits = 1 << 21;

// The slots' packing for a table of `slots` slots (a power of two). At most
// half of them are in use, so id + 1 fits in as many bits as the index of a
// slot; the rest of the 32 carry the tag.
unsigned IdBitsFor(std::size_t slots) {
    return std::min(static_cast<unsigned>(std::countr_zero(slots)), 32u);
}

std::uint32_t TagOf(std::uint32_t hash, unsigned idBits) {
    return idBits >= 32 ? 0 : (hash >> idBits) << idBits;
}

}  // namespace

std::uint32_t TextPool::HashText(std::u16string_view text) {
    // FNV-1a over the code units: short texts dominate, and it needs no setup.
    std::uint32_t h = 2166136261u;
    for (const char16_t c : text) {
        h ^= static_cast<std::uint32_t>(c);
        h *= 16777619u;
    }
    return h;
}

TextPool::TextPool() {
    static constexpr char16_t kEmpty[1] = {};
    entries_.push_back({kEmpty, 0, HashText({})});
    slots_.assign(64, 0);
}

TextPool::~TextPool() {
    for (const Block& block : blocks_) platform::FreeLarge(block.Data, block.Units * sizeof(char16_t));
}

TextId TextPool::Intern(std::u16string_view text) {
    if (text.empty()) return 0;
    if (text.size() > UINT32_MAX) throw std::length_error("a text of the table is too long");
    const std::uint32_t hash = HashText(text);
    const std::size_t mask = slots_.size() - 1;
    const unsigned idBits = IdBitsFor(slots_.size());
    const std::uint32_t tag = TagOf(hash, idBits);
    const std::uint32_t idMask = ~TagOf(UINT32_MAX, idBits);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = slots_[i];
        if (slot == 0) break;
        if ((slot & ~idMask) != tag) continue;
        const std::uint32_t id = (slot & idMask) - 1;
        const Entry& e = entries_[id];
        if (e.Hash == hash && std::u16string_view(e.Data, e.Size) == text) return id;
    }
    if (entries_.size() >= UINT32_MAX - 1) throw std::length_error("the tables hold too many texts");
    // At most half full, so that probe runs stay short.
    if (2 * (entries_.size() + 1) > slots_.size()) Rehash(2 * slots_.size());
    const auto id = static_cast<TextId>(entries_.size());
    entries_.push_back({Store(text), static_cast<std::uint32_t>(text.size()), hash});
    const std::size_t newMask = slots_.size() - 1;
    std::size_t i = hash & newMask;
    while (slots_[i] != 0) i = (i + 1) & newMask;
    slots_[i] = TagOf(hash, IdBitsFor(slots_.size())) | (id + 1);
    return id;
}

char16_t* TextPool::NewBlock(std::size_t units) {
    blocks_.reserve(blocks_.size() + 1);  // so that the block is never lost
    auto* data = static_cast<char16_t*>(platform::AllocateLarge(units * sizeof(char16_t)));
    blocks_.push_back({data, units});
    storedUnits_ += units;
    return data;
}

const char16_t* TextPool::Store(std::u16string_view text) {
    if (text.size() > freeUnits_) {
        // A long text gets a block of its own; the rest of the current block
        // stays in use for the short ones.
        if (text.size() > kBlockUnits / 4) {
            char16_t* data = NewBlock(text.size());
            std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
            return data;
        }
        const std::size_t units = std::clamp(storedUnits_, kBlockUnits, kLargestBlockUnits);
        free_ = NewBlock(units);
        freeUnits_ = units;
    }
    char16_t* data = free_;
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    free_ += text.size();
    freeUnits_ -= text.size();
    return data;
}

std::shared_ptr<TextPool> TextPool::Copy() const {
    auto copy = std::make_shared<TextPool>();
    copy->entries_.reserve(entries_.size());
    // Ids, hashes and so the slots stay; only the units move to new blocks.
    for (std::size_t id = 1; id < entries_.size(); ++id) {
        const Entry& e = entries_[id];
        copy->entries_.push_back({copy->Store({e.Data, e.Size}), e.Size, e.Hash});
    }
    copy->slots_ = slots_;
    return copy;
}

void TextPool::Reserve(std::size_t more) {
    if (more > UINT32_MAX - entries_.size()) return;  // Intern refuses that many anyway
    const std::size_t texts = entries_.size() + more;
    entries_.reserve(texts);
    std::size_t slots = slots_.size();
    while (slots < 2 * texts) slots *= 2;
    if (slots != slots_.size()) Rehash(slots);
}

void TextPool::Rehash(std::size_t size) {
    decltype(slots_) slots(size, 0);
    const std::size_t mask = slots.size() - 1;
    const unsigned idBits = IdBitsFor(size);
    // The empty text (id 0) is never looked up through the slots.
    for (std::size_t id = 1; id < entries_.size(); ++id) {
        const std::uint32_t hash = entries_[id].Hash;
        std::size_t i = hash & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = TagOf(hash, idBits) | static_cast<std::uint32_t>(id + 1);
    }
    slots_ = std::move(slots);
}

}  // namespace quillmere
