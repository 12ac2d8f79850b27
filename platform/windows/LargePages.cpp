#include "platform/LargePages.h"

namespace quillmere::platform {

// Large pages on Windows need a privilege that users do not hold: every
// array comes from the heap.
void* AllocateLarge(std::size_t bytes) { return ::operator new(bytes); }

void FreeLarge(void* data, std::size_t) noexcept { ::operator delete(data); }

bool UnwrittenRoomIsFree(std::size_t) { return false; }

}  // namespace quillmere::platform
