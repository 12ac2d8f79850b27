#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace quillmere::platform {

// Room for one large array, backed by the system's large pages where it
// offers them. A sheet's cells and the tables' text pools run to tens of
// megabytes read across their whole length; on 4 KiB pages a good part of
// that reading goes to page faults and to the processor's address look-ups.
// Requests below a few megabytes, and every request where large pages are
// not to be had, go to the ordinary heap. Throws std::bad_alloc when there
// is no room; FreeLarge must be given the size AllocateLarge was.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* data, std::size_t bytes) noexcept;

// True when an array of this many bytes from AllocateLarge takes memory only
// where it is written: room reserved beyond what an array wrote then costs
// none, and giving it back needs no copy into a smaller array (which would
// take as much fresh memory again, and on some systems fresh memory is the
// dearest thing a reading does).
bool UnwrittenRoomIsFree(std::size_t bytes);

// The allocator of a std::vector (or string) that may grow large.
template <typename T>
struct LargePageAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLarge(n * sizeof(T)));
    }
    void deallocate(T* data, std::size_t n) noexcept { FreeLarge(data, n * sizeof(T)); }

    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

// An array that may grow to megabytes.
template <typename T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;

}  // namespace quillmere::platform
