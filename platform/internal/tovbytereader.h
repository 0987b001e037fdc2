#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tovbytes.h"

// Bounded little-endian reader over bytes from outside. A read past the end yields
// 0 and sets a sticky failure flag; Span checks a whole region at once.
class TOVByteReader {
public:
    TOVByteReader(const uint8_t* data, size_t size) : begin(data), end(data + size), at(data) {}

    bool Failed() const { return failed; }
    size_t Offset() const { return static_cast<size_t>(at - begin); }
    size_t Left() const { return static_cast<size_t>(end - at); }

    uint32_t U32()
    {
        uint8_t b[4] = {};
        Bytes(b, 4);
        return TOVLoadU32(b);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint16_t U16()
    {
        uint8_t b[2] = {};
        Bytes(b, 2);
        return TOVLoadU16(b);
    }
    uint8_t U8()
    {
        uint8_t b = 0;
        Bytes(&b, 1);
        return b;
    }
    bool Magic(const char m[4])
    {
        uint8_t b[4] = {};
        Bytes(b, 4);
        if (!failed && std::memcmp(b, m, 4) != 0) failed = true;
        return !failed;
    }
    void Bytes(uint8_t* out, size_t n)
    {
        if (failed || n > Left()) {
            failed = true;
            return;
        }
        std::memcpy(out, at, n);
        at += n;
    }

    // Whether [offset, offset + length) lies inside the whole data.
    static bool Span(uint64_t offset, uint64_t length, size_t size) { return offset <= size && length <= size - offset; }

private:
    const uint8_t* begin;
    const uint8_t* end;
    const uint8_t* at;
    bool failed = false;
};
