#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Little-endian 16- and 32-bit values in byte buffers, the order of every file and
// wire format; built from single bytes, so they read the same on any host and at any
// alignment.
inline uint16_t TOVLoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline uint32_t TOVLoadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// n little-endian 16-bit values into out (uint16_t or char16_t units), as one block
// copy where this machine's order is the same.
inline void TOVLoadU16s(void* out, const uint8_t* p, size_t n)
{
    if (n == 0) return;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, p, 2 * n);
    } else {
        uint8_t* to = static_cast<uint8_t*>(out);
        for (size_t i = 0; i < n; ++i) {
            const uint16_t v = TOVLoadU16(p + 2 * i);
            std::memcpy(to + 2 * i, &v, 2);
        }
    }
}

inline void TOVStoreU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void TOVStoreU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Appends to a growing byte buffer (std::vector<uint8_t> or std::string).
template <typename Bytes>
inline void TOVAppendU16(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<typename Bytes::value_type>(v));
    out.push_back(static_cast<typename Bytes::value_type>(v >> 8));
}

template <typename Bytes>
inline void TOVAppendU32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<typename Bytes::value_type>(v >> (8 * i)));
}
