#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/table/TallyTable.h"

namespace quillmere {

// Suggests, for a response key that matched no member, the id it was
// probably meant to be: the members' id whose normalised form (NormalizeKey)
// equals the key's. The index of normalised ids is built on the first call,
// so that a merge in which every key matches never normalises anything.
//
// The members' ids (column 1 of the data rows) must not change while the
// suggestions are in use.
class KeySuggestions {
public:
    explicit KeySuggestions(const TallyTable& members) : members_(members) {}

    // The id, or empty when no member's id has the key's form, when members
    // of different ids share it (which one was meant is unclear; rows that
    // repeat one id count as that id), or when the form is empty.
    Text For(const Text& key);

private:
    // A normalised id and the first data row with it; 0 when different ids
    // share it. Most ids are their own normalised form (an address or a
    // number in small letters): such a form is the id's text in the
    // members' pool, Id, and costs no copy; another one lies in forms_.
    struct Form {
        std::size_t Begin;  // in forms_, when Id is 0
        std::uint32_t Size;
        TextId Id;
        int Row;
    };
    // A slot of the index keeps its form's hash, so that a probe reads a
    // form only when the hashes agree.
    struct Slot {
        std::uint32_t Hash;
        std::uint32_t Entry;  // the form's number + 1, 0 for a free slot
    };

    void Build();
    std::u16string_view FormText(const Form& form) const;
    // The slot of form, or the free one where it would go.
    Slot& SlotOf(std::u16string_view form, std::uint32_t hash);

    const TallyTable& members_;
    bool built_ = false;
    bool usable_ = true;  // false when the Unicode library cannot normalise
    // The copied forms one after the other in one buffer, and an
    // open-addressing index over all forms: a roster's hundred thousand ids
    // cost no allocation each.
    std::basic_string<char16_t, std::char_traits<char16_t>, platform::LargePageAllocator<char16_t>> forms_;
    platform::LargeVector<Form> entries_;
    platform::LargeVector<Slot> slots_;
};

}  // namespace quillmere
