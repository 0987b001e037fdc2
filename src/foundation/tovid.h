#pragma once
#include <cstdint>

// Two-word identifier: for user ids word 0 is the low word, word 1 the high word;
// for host objects the pair is the class id handed to the engine's QueryObject.
struct TOVId {
    uint32_t word0 = 0;
    uint32_t word1 = 0;
    TOVId() = default;
    TOVId(uint32_t w0, uint32_t w1) : word0(w0), word1(w1) {}
    bool operator==(const TOVId& o) const { return word0 == o.word0 && word1 == o.word1; }
    bool operator!=(const TOVId& o) const { return !(*this == o); }
};
