#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// A quick hash of a block of bytes for the host's lookup tables: the length and at
// most about sixteen 8-byte words spread over the block, then the bytes past the last
// word. Blocks of one hash are then compared whole.
inline uint64_t TOVQuickHash(const void* block, size_t length)
{
    const uint8_t* data = static_cast<const uint8_t*>(block);
    uint64_t hash = length * 0x9E3779B97F4A7C15ull;
    const size_t words = length / 8;
    const size_t step = words / 16 + 1;
    for (size_t i = 0; i < words; i += step) {
        uint64_t word;
        std::memcpy(&word, data + 8 * i, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
    }
    for (size_t i = words * 8; i < length; ++i) hash = (hash ^ data[i]) * 0x100000001B3ull;
    return hash;
}
