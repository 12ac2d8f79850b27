#pragma once

namespace quillmere::bench {

// A small deterministic generator, so that every run writes the same file.
struct XorShift {
    unsigned long long State = 0x9E3779B97F4A7C15ull;
    unsigned Next() {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return static_cast<unsigned>(State >> 16);
    }
};

}  // namespace quillmere::bench
