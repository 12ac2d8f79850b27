#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace quillmere::platform {

namespace {

// Transparent huge pages of x86-64 and of most 64-bit systems.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Below this a large page may hold more than the array ever uses. From here
// on the half page it may waste is worth it: where the system runs in a
// virtual machine, a fault on a small page can cost as much as writing a
// few thousand bytes, and a large page is one fault instead of 512.
constexpr std::size_t kSmallestLarge = std::size_t{1} << 20;

// The sanitizers watch the heap: memory of our own mapping would hide
// overruns of the largest arrays from them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kHeapOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif
#else
constexpr bool kHeapOnly = false;
#endif

bool FromHeap(std::size_t bytes) { return kHeapOnly || bytes < kSmallestLarge; }

std::size_t Mapped(std::size_t bytes) { return (bytes + kLargePage - 1) & ~(kLargePage - 1); }

}  // namespace

void* AllocateLarge(std::size_t bytes) {
    if (FromHeap(bytes)) return ::operator new(bytes);
    if (bytes > SIZE_MAX - 2 * kLargePage) throw std::bad_alloc();
    const std::size_t size = Mapped(bytes);
    // One large page more than needed, so that the array can begin on a
    // large page's boundary; the rest goes back at once.
    void* raw = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (rawStart + kLargePage - 1) & ~(kLargePage - 1);
    const std::size_t head = start - rawStart;
    if (head > 0) munmap(raw, head);
    if (kLargePage - head > 0) munmap(reinterpret_cast<void*>(start + size), kLargePage - head);
    void* data = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
    // Only advice: a system without large pages, or with them turned off,
    // backs the array with ordinary ones.
    madvise(data, size, MADV_HUGEPAGE);
#endif
    return data;
}

bool UnwrittenRoomIsFree(std::size_t bytes) { return !FromHeap(bytes); }

void FreeLarge(void* data, std::size_t bytes) noexcept {
    if (data == nullptr) return;
    if (FromHeap(bytes)) {
        ::operator delete(data);
        return;
    }
    munmap(data, Mapped(bytes));
}

}  // namespace quillmere::platform
