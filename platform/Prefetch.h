#pragma once

#if defined(_MSC_VER) && !defined(__clang__)
#include <xmmintrin.h>
#endif

namespace quillmere::platform {

// Asks the processor to bring the memory at address into its cache, for a
// read soon after: a look-up that will wait for memory at several places
// can ask for all of them first, and then wait once. Only a hint.
inline void Prefetch(const void* address) {
#if defined(_MSC_VER) && !defined(__clang__)
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    __builtin_prefetch(address);
#endif
}

}  // namespace quillmere::platform
