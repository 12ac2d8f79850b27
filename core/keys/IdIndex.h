#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/table/TallyTable.h"
#include "platform/LargePages.h"

namespace quillmere {

// A hash index over the id column (column 1) of a table's data rows, without
// copies of the ids: each slot names a row whose id is its key, and the pool
// id of that text. A key given as text is compared against the pool's text;
// one given as a pool id, and the table's own ids, compare as ids, and their
// hashes come from the pool, so that their texts are not read at all. It
// holds one number per distinct id, for the caller to use. A row's id is
// read when the row goes in and never again: the rows may change afterwards,
// but the table must keep its pool while the index is in use.
class IdIndex {
public:
    // An index for up to expectedIds distinct ids of table.
    IdIndex(const TallyTable& table, int expectedIds);

    // The number stored for key, or nullptr when key is not in the index.
    std::uint32_t* Find(std::u16string_view key);
    // Find for each of keys, found[k] for keys[k] (as many): the look-ups
    // go step by step side by side, each step asking memory for all of them
    // before any waits, instead of one waiting three times after the other.
    void FindMany(std::span<const std::u16string_view> keys, std::span<std::uint32_t*> found);
    // The same for the text of id in the table's pool.
    std::uint32_t* FindId(TextId id);

    // The number stored for the id of row; a new id gets row itself, and
    // inserted is set.
    std::uint32_t& FindOrInsert(int row, bool& inserted);

private:
    struct Slot {
        std::uint32_t Row = 0;  // 0: empty (row 0 is the heading, never indexed)
        std::uint32_t Hash = 0;
        std::uint32_t Value = 0;
        TextId Id = 0;  // the id's text in the table's pool
    };

    // The slot of the key of that hash that `same` accepts, or the empty
    // slot where it would go.
    template <typename Same>
    Slot& Probe(std::uint32_t hash, Same same);

    const TallyTable& table_;
    std::vector<Slot, platform::LargePageAllocator<Slot>> slots_;
    std::size_t mask_ = 0;
};

}  // namespace quillmere
