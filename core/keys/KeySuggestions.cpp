#include "KeySuggestions.h"

#include "core/keys/NormalizedKey.h"

namespace quillmere {

void KeySuggestions::Build() {
    built_ = true;
    Text form;
    for (int r = TallyTable::FixedRows(); r < members_.RowCount(); ++r) {
        const std::u16string_view id = members_.Cell(r, 1);
        if (!NormalizeKey(id, form)) {
            usable_ = false;
            rows_.clear();
            return;
        }
        if (form.empty()) continue;
        const auto [slot, inserted] = rows_.try_emplace(form, r);
        if (!inserted && slot->second != 0 && members_.Cell(slot->second, 1) != id) slot->second = 0;
    }
}

Text KeySuggestions::For(const Text& key) {
    if (!built_) Build();
    Text form;
    if (!usable_ || !NormalizeKey(key, form) || form.empty()) return {};
    const auto found = rows_.find(form);
    if (found == rows_.end() || found->second == 0) return {};
    return Text(members_.Cell(found->second, 1));
}

}  // namespace quillmere
