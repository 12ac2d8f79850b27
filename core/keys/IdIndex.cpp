#include "IdIndex.h"

#include <functional>

namespace quillmere {

namespace {
std::uint32_t HashOf(std::u16string_view key) {
    const std::size_t h = std::hash<std::u16string_view>{}(key);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}
}  // namespace

IdIndex::IdIndex(const TallyTable& table, int expectedIds) : table_(table) {
    // At most half full, so that probe runs stay short.
    std::size_t capacity = 16;
    while (capacity < 2 * static_cast<std::size_t>(expectedIds > 0 ? expectedIds : 0)) capacity *= 2;
    slots_.resize(capacity);
    mask_ = capacity - 1;
}

IdIndex::Slot& IdIndex::Probe(std::u16string_view key, std::uint32_t hash) {
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (slot.Row == 0) return slot;
        if (slot.Hash == hash && table_.TextOf(slot.Id) == key) return slot;
    }
}

std::uint32_t* IdIndex::Find(std::u16string_view key) {
    Slot& slot = Probe(key, HashOf(key));
    return slot.Row == 0 ? nullptr : &slot.Value;
}

std::uint32_t& IdIndex::FindOrInsert(int row, bool& inserted) {
    const TextId id = table_.CellId(row, 1);
    const std::u16string_view key = table_.TextOf(id);
    const std::uint32_t hash = HashOf(key);
    Slot& slot = Probe(key, hash);
    inserted = slot.Row == 0;
    if (inserted) slot = {static_cast<std::uint32_t>(row), hash, static_cast<std::uint32_t>(row), id};
    return slot.Value;
}

}  // namespace quillmere
