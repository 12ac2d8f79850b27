#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/LargePages.h"
#include "platform/Prefetch.h"

namespace quillmere {

// The id of a text in a TextPool. 0 is the empty text.
using TextId = std::uint32_t;

// The texts of the tally tables, each stored once. A survey's answers repeat
// ("はい", a class name, a choice): a table holds ids, and a text that
// occurs in many cells costs its units once. The texts live in blocks that
// never move, so a view of a text stays valid as long as the pool lives.
// Texts are only added; nothing is removed before the pool goes.
//
// The two tables of a session share one pool (TallyTable holds it through a
// shared_ptr), so that a row copied from one to the other copies ids only.
// Not safe for use from two threads at once.
class TextPool {
public:
    TextPool();
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // A pool of its own holding the same texts under the same ids: a copy
    // that another thread may grow while this one is read. Costs a copy of
    // the texts' units, no hashing.
    std::shared_ptr<TextPool> Copy() const;

    // The id of text, added when the pool does not hold it yet.
    TextId Intern(std::u16string_view text);

    // Room for about `more` new texts at once, for a caller about to add
    // many: the index is then not rebuilt step by step as it fills.
    void Reserve(std::size_t more);

    // The hash the pool keeps of each text: HashText of it, without reading
    // the text again.
    static std::uint32_t HashText(std::u16string_view text);
    std::uint32_t Hash(TextId id) const { return entries_[id].Hash; }

    std::u16string_view View(TextId id) const {
        const Entry& e = entries_[id];
        return {e.Data, e.Size};
    }
    // For a caller about to read the text of id: the place the pool keeps it
    // at, then (once that has come) its units, asked into the cache.
    void PrefetchEntry(TextId id) const { platform::Prefetch(&entries_[id]); }
    void PrefetchUnits(TextId id) const { platform::Prefetch(entries_[id].Data); }
    // For a caller about to intern a text of that hash (HashText): the slot
    // its look-up starts at, asked into the cache.
    void PrefetchSlot(std::uint32_t hash) const { platform::Prefetch(&slots_[hash & (slots_.size() - 1)]); }

    // Distinct texts held, the empty one included.
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        const char16_t* Data;
        std::uint32_t Size;
        std::uint32_t Hash;
    };

    struct Block {
        char16_t* Data;
        std::size_t Units;
    };

    const char16_t* Store(std::u16string_view text);
    char16_t* NewBlock(std::size_t units);
    void Rehash(std::size_t slots);

    // A look-up reads these at random places: on large pages once they are big.
    std::vector<Entry, platform::LargePageAllocator<Entry>> entries_;
    // Open addressing: a slot holds id + 1 in its low bits, as many as the
    // index of a slot takes (0 for a free slot), and, above them, the top
    // bits of the text's hash. A look-up passes slots of other texts on those
    // bits alone, without reading their entries: each such read is a miss in
    // a large pool.
    std::vector<std::uint32_t, platform::LargePageAllocator<std::uint32_t>> slots_;
    std::vector<Block> blocks_;
    std::size_t storedUnits_ = 0;  // in all blocks together
    char16_t* free_ = nullptr;     // the unused end of the last block
    std::size_t freeUnits_ = 0;
};

}  // namespace quillmere
