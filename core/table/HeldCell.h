#pragma once

#include <cstdint>

#include "core/table/TextPool.h"

namespace quillmere {

// A cell that holds a text: its column and the id of its text in the pool.
struct HeldCell {
    std::uint32_t Col;
    TextId Id;
};

}  // namespace quillmere
