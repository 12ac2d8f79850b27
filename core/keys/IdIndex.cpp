/*
 * Keeps the ids in an open-addressing hash table with linear probing. Look-ups and insertions all
 * go through Probe, which returns the slot of the key or the empty slot where it would go, and the
 * caller tells them apart by Row being 0. Slots are neither removed nor moved once the constructor
 * has sized the table, so pointers to a Value hold as long as the index does.
 */
#include "IdIndex.h"

#include <algorithm>

#include "platform/Prefetch.h"

namespace quillmere {

IdIndex::IdIndex(const TallyTable& table, int expectedIds) : table_(table) {
    // At most half full, so that probe runs stay short.
    std::size_t capacity = 16;
    while (capacity < 2 * static_cast<std::size_t>(expectedIds > 0 ? expectedIds : 0)) capacity *= 2;
    // Doubling from 16 keeps the capacity a power of two, which the mask needs: 20 expected ids
    // give 64 slots and a mask of 63.
    slots_.resize(capacity);
    mask_ = capacity - 1;
}

template <typename Same>
IdIndex::Slot& IdIndex::Probe(std::uint32_t hash, Same same) {
    // The walk wraps from the last slot to the first and ends only at a match or an empty slot, so
    // the table must never fill up.
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        // Comparing the hashes first spares most calls of same, which may have to read a text.
        if (slot.Row == 0 || (slot.Hash == hash && same(slot))) return slot;
    }
}

std::uint32_t* IdIndex::Find(std::u16string_view key) {
    Slot& slot = Probe(TextPool::HashText(key), [&](const Slot& s) { return table_.TextOf(s.Id) == key; });
    return slot.Row == 0 ? nullptr : &slot.Value;
}

void IdIndex::FindMany(std::span<const std::u16string_view> keys, std::span<std::uint32_t*> found) {
    constexpr std::size_t kSideBySide = 16;
    std::uint32_t hashes[kSideBySide];
    for (std::size_t first = 0; first < keys.size(); first += kSideBySide) {
        const std::size_t n = std::min(kSideBySide, keys.size() - first);
        // The slot each key starts at, the text its first slot names, that
        // text's units: the three places a look-up waits for.
        for (std::size_t k = 0; k < n; ++k) {
            hashes[k] = TextPool::HashText(keys[first + k]);
            platform::Prefetch(&slots_[hashes[k] & mask_]);
        }
        // These passes look only at the slot where a key's probe starts and merely warm the cache;
        // the answer comes from Probe below, also for a key that sits further along.
        for (std::size_t k = 0; k < n; ++k) {
            const Slot& slot = slots_[hashes[k] & mask_];
            if (slot.Row != 0) table_.PrefetchTextEntry(slot.Id);
        }
        for (std::size_t k = 0; k < n; ++k) {
            const Slot& slot = slots_[hashes[k] & mask_];
            if (slot.Row != 0 && slot.Hash == hashes[k]) table_.PrefetchTextUnits(slot.Id);
        }
        for (std::size_t k = 0; k < n; ++k) {
            const std::u16string_view key = keys[first + k];
            Slot& slot = Probe(hashes[k], [&](const Slot& s) { return table_.TextOf(s.Id) == key; });
            found[first + k] = slot.Row == 0 ? nullptr : &slot.Value;
        }
    }
}

std::uint32_t* IdIndex::FindId(TextId id) {
    // The pool holds each text once: the same text is the same id.
    Slot& slot = Probe(table_.TextHash(id), [id](const Slot& s) { return s.Id == id; });
    return slot.Row == 0 ? nullptr : &slot.Value;
}

std::uint32_t& IdIndex::FindOrInsert(int row, bool& inserted) {
    const TextId id = table_.CellId(row, 1);
    const std::uint32_t hash = table_.TextHash(id);
    Slot& slot = Probe(hash, [id](const Slot& s) { return s.Id == id; });
    inserted = slot.Row == 0;
    // Row marks the slot as taken, so row must not be 0. Value starts out equal to it, but the
    // caller may change Value through the returned reference without disturbing the probing.
    if (inserted) slot = {static_cast<std::uint32_t>(row), hash, static_cast<std::uint32_t>(row), id};
    return slot.Value;
}

}  // namespace quillmere
