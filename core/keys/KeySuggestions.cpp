#include "KeySuggestions.h"

#include <algorithm>
#include <functional>

#include "core/keys/NormalizedKey.h"

namespace quillmere {

namespace {

constexpr std::size_t kUsualIdUnits = 8;

std::uint32_t HashOf(std::u16string_view form) {
    const std::size_t h = std::hash<std::u16string_view>{}(form);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

std::uint32_t& KeySuggestions::SlotOf(std::u16string_view form, std::uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        std::uint32_t& slot = slots_[i];
        if (slot == 0) return slot;
        const Form& e = entries_[slot - 1];
        if (e.Hash == hash && std::u16string_view(forms_).substr(e.Begin, e.Size) == form) return slot;
    }
}

void KeySuggestions::Build() {
    built_ = true;
    // At most half full, so that probe runs stay short.
    std::size_t capacity = 16;
    while (capacity < 2 * static_cast<std::size_t>(std::max(members_.RowCount(), 0))) capacity *= 2;
    slots_.assign(capacity, 0);
    // Room for every id at once, the forms about as long as an id of a
    // roster usually is, instead of growing and copying them step by step.
    const auto ids = static_cast<std::size_t>(std::max(members_.RowCount() - TallyTable::FixedRows(), 0));
    entries_.reserve(ids);
    forms_.reserve(ids * kUsualIdUnits);
    Text form;
    for (int r = TallyTable::FixedRows(); r < members_.RowCount(); ++r) {
        const std::u16string_view id = members_.Cell(r, 1);
        if (!NormalizeKey(id, form)) {
            usable_ = false;
            return;
        }
        if (form.empty()) continue;
        const std::uint32_t hash = HashOf(form);
        std::uint32_t& slot = SlotOf(form, hash);
        if (slot == 0) {
            entries_.push_back({forms_.size(), form.size(), hash, r});
            forms_.append(form);
            slot = static_cast<std::uint32_t>(entries_.size());
            continue;
        }
        int& row = entries_[slot - 1].Row;
        if (row != 0 && members_.Cell(row, 1) != id) row = 0;
    }
}

Text KeySuggestions::For(const Text& key) {
    if (!built_) Build();
    Text form;
    if (!usable_ || !NormalizeKey(key, form) || form.empty()) return {};
    const std::uint32_t slot = SlotOf(form, HashOf(form));
    if (slot == 0 || entries_[slot - 1].Row == 0) return {};
    return Text(members_.Cell(entries_[slot - 1].Row, 1));
}

}  // namespace quillmere
