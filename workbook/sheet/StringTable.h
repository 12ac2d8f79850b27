#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "MemoryBudget.h"
#include "platform/LargePages.h"

namespace quillmere::workbook {

// The units of many texts one after the other, on large pages once they are
// many: a workbook's shared strings run to megabytes read at random places.
using TextUnits =
    std::basic_string<char16_t, std::char_traits<char16_t>, platform::LargePageAllocator<char16_t>>;

// A text ends where a 32-bit count of units can say: far beyond what the
// memory budget lets a table hold.
static_assert(kReaderMemoryBudget / sizeof(char16_t) < std::uint64_t{1} << 32);

// A workbook's shared strings, one after the other in one buffer. A large
// workbook holds hundreds of thousands of short texts; a string object and
// a heap block for each would cost more time and memory than the texts.
class StringTable {
public:
    StringTable() = default;
    StringTable(std::initializer_list<std::u16string_view> texts) {
        for (const std::u16string_view text : texts) Add(text);
    }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // UTF-16 units of all texts together.
    std::size_t Units() const { return units_.size(); }

    std::u16string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return {units_.data() + begin, ends_[i] - begin};
    }

    void Add(std::u16string_view text) {
        units_.append(text);
        ends_.push_back(static_cast<std::uint32_t>(units_.size()));
        unwrittenUnits_ = 0;
    }

    // For a reader that makes the next text in place: it appends the text's
    // units to Pending(), then calls EndText.
    TextUnits& Pending() {
        unwrittenUnits_ = 0;
        return units_;
    }
    void EndText() { ends_.push_back(static_cast<std::uint32_t>(units_.size())); }

    // Room for `units` more units of the next text and for one more text,
    // taken from budget; false, with the table as it was, when the budget
    // refuses.
    bool MakeRoom(std::size_t units, MemoryBudget& budget) {
        return budget.MakeRoom(units_, units) && budget.MakeRoom(ends_, 1);
    }

    // Room for `texts` texts, as a hint.
    void Reserve(std::size_t texts) { ends_.reserve(texts); }
    // Room for `texts` texts of `units` units in all at once, taken from
    // budget, so that a large table is not copied step by step as it grows.
    // Only a hint: false, with the table's content as it was, when the
    // budget refuses part of it.
    bool Reserve(std::size_t texts, std::size_t units, MemoryBudget& budget) {
        return budget.MakeRoom(units_, units) && budget.MakeRoom(ends_, texts);
    }
    // The bytes the buffers hold, their spare room included.
    std::size_t Capacity() const {
        return (units_.capacity() - unwrittenUnits_) * sizeof(char16_t) +
               ends_.capacity() * sizeof(std::uint32_t);
    }
    // Gives back the room the buffers grew beyond their content, when it is
    // more than an eighth: less is not worth copying the content for. Room
    // that costs no memory unwritten (platform::UnwrittenRoomIsFree) is only
    // no longer counted, until the table grows again.
    void ShrinkToFit() {
        if (units_.capacity() - units_.size() > units_.size() / 8) {
            if (platform::UnwrittenRoomIsFree(units_.capacity() * sizeof(char16_t)))
                unwrittenUnits_ = units_.capacity() - units_.size();
            else
                units_.shrink_to_fit();
        }
        if (ends_.capacity() - ends_.size() > ends_.size() / 8) ends_.shrink_to_fit();
    }
    void clear() {
        units_.clear();
        ends_.clear();
        unwrittenUnits_ = 0;
    }

    friend bool operator==(const StringTable& a, const StringTable& b) {
        return a.units_ == b.units_ && a.ends_ == b.ends_;
    }

private:
    TextUnits units_;
    platform::LargeVector<std::uint32_t> ends_;  // where each text ends in units_
    std::size_t unwrittenUnits_ = 0;             // room of units_ ShrinkToFit no longer counts
};

}  // namespace quillmere::workbook
