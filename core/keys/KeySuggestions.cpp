/*
 * Finds near-miss ids by looking up normalised forms in an open-addressing hash table. The first
 * call of For runs Build, which walks the members' data rows once and gives each distinct form one
 * entry; later calls only normalise their key and probe. An entry's form lies either in the
 * members' pool or in forms_, and FormText hides which, so SlotOf compares both alike.
 */
#include "KeySuggestions.h"

#include <algorithm>

#include "core/keys/NormalizedKey.h"

namespace quillmere {

std::u16string_view KeySuggestions::FormText(const Form& form) const {
    return form.Id != 0 ? members_.TextOf(form.Id)
                        : std::u16string_view(forms_).substr(form.Begin, form.Size);
}

KeySuggestions::Slot& KeySuggestions::SlotOf(std::u16string_view form, std::uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    // The probe ends because Build leaves free slots, and the mask works because the capacity is a
    // power of two. With 16 slots, hash 31 starts at slot 15 and goes on at slot 0.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.Entry == 0 || (slot.Hash == hash && FormText(entries_[slot.Entry - 1]) == form)) return slot;
    }
}

void KeySuggestions::Build() {
    built_ = true;
    // At most half full, so that probe runs stay short.
    std::size_t capacity = 16;
    while (capacity < 2 * static_cast<std::size_t>(std::max(members_.RowCount(), 0))) capacity *= 2;
    slots_.assign(capacity, Slot{0, 0});
    entries_.reserve(static_cast<std::size_t>(std::max(members_.RowCount() - TallyTable::FixedRows(), 0)));
    Text normalized;
    for (int r = TallyTable::FixedRows(); r < members_.RowCount(); ++r) {
        const TextId id = members_.CellId(r, 1);
        const std::u16string_view text = members_.TextOf(id);
        const bool own = IsNormalizedKey(text);
        std::uint32_t hash = 0;
        if (own) {
            hash = members_.TextHash(id);  // the pool's hash of the same text
        } else {
            if (!NormalizeKey(text, normalized)) {
                // built_ is already true, so every later For returns empty without trying again.
                usable_ = false;
                return;
            }
            if (normalized.empty()) continue;
            hash = TextPool::HashText(normalized);
        }
        const std::u16string_view form = own ? text : std::u16string_view(normalized);
        Slot& slot = SlotOf(form, hash);
        if (slot.Entry == 0) {
            // Begin is taken before the append below, so it is where the copy will start.
            entries_.push_back(own ? Form{0, 0, id, r}
                                   : Form{forms_.size(), static_cast<std::uint32_t>(form.size()), 0, r});
            if (!own) forms_.append(form);
            slot = {hash, static_cast<std::uint32_t>(entries_.size())};
            continue;
        }
        // Texts of one pool are equal exactly when their ids are.
        int& row = entries_[slot.Entry - 1].Row;
        // A second, different id makes the form ambiguous for good, as nothing sets the row again:
        // "Ab" and "AB" both give "ab", so neither is suggested.
        if (row != 0 && members_.CellId(row, 1) != id) row = 0;
    }
}

Text KeySuggestions::For(const Text& key) {
    if (!built_) Build();
    Text form;
    if (!usable_ || !NormalizeKey(key, form) || form.empty()) return {};
    const Slot& slot = SlotOf(form, TextPool::HashText(form));
    if (slot.Entry == 0 || entries_[slot.Entry - 1].Row == 0) return {};
    return Text(members_.Cell(entries_[slot.Entry - 1].Row, 1));
}

}  // namespace quillmere
