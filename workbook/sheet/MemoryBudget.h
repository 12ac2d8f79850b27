#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "workbook/ReaderLimits.h"

namespace quillmere::workbook {

// The memory that reading one sheet of a workbook may hold: its cells, its
// texts and the workbook's shared strings. A buffer that grows with what the
// file holds takes its room here before it grows, so that it is refused
// before the memory is taken. By default kReaderMemoryBudget, where one
// buffer can grow to about half the budget, some 8 million cells.
class MemoryBudget {
public:
    static constexpr std::size_t kDefaultLimit = kReaderMemoryBudget;

    explicit MemoryBudget(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    std::size_t Limit() const { return limit_; }
    std::size_t Used() const { return used_; }
    // What is left; a budget for the next step of a reading.
    std::size_t Left() const { return limit_ - used_; }

    // Takes bytes from the budget; false, with nothing taken, when they
    // would pass the limit.
    bool Take(std::size_t bytes) {
        if (bytes > limit_ - used_) return false;
        used_ += bytes;
        return true;
    }
    void Give(std::size_t bytes) { used_ -= std::min(bytes, used_); }

    // Makes room in buffer (a std::vector or std::basic_string) for `more`
    // elements beyond its size, growing it by half at least. While a
    // buffer moves its old and new blocks are both held, and the budget
    // asks for both. False, with buffer as it was, when the budget refuses.
    template <typename Buffer>
    bool MakeRoom(Buffer& buffer, std::size_t more) {
        if (buffer.capacity() - buffer.size() >= more) return true;
        return Grow(buffer, more);
    }

    // The refusal, for a message that names the part or stream before it.
    std::string Refusal() const {
        const std::string amount = limit_ >= (std::size_t{1} << 20) ? std::to_string(limit_ >> 20) + " MiB"
                                                                    : std::to_string(limit_) + " bytes";
        return "reading it would take more than " + amount + " of memory, the reader's bound";
    }

private:
    template <typename Buffer>
    bool Grow(Buffer& buffer, std::size_t more) {
        using Element = typename Buffer::value_type;
        const std::size_t size = buffer.size(), before = buffer.capacity();
        // The new block holds the old content and more, beside the old block.
        const std::size_t left = (limit_ - used_) / sizeof(Element);
        if (more > left || size > left - more) return false;
        // Half as much again, or near the limit what is left: one last
        // move instead of one for every element added.
        const std::size_t wanted =
            std::min(std::max({size + more, before + before / 2, std::size_t{16}}), left);
        if (!Take(wanted * sizeof(Element))) return false;
        buffer.reserve(wanted);
        // The old block is gone; a string may have rounded the new one up.
        Give((before + wanted) * sizeof(Element));
        used_ += buffer.capacity() * sizeof(Element);
        return true;
    }

    std::size_t limit_;
    std::size_t used_ = 0;
};

}  // namespace quillmere::workbook
