#pragma once
// Little-endian byte builders for expected bodies and file fixtures, written from the
// layouts alone, so a test never checks the code with the code's own writer.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void PutU32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutU16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
inline void SetU32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A message body as the protocol lays it out: int32 values, user ids, and strings
// (a count of UTF-16 units, the units, zero padding to the next multiple of 4).
class Wire {
public:
    Wire& I(int64_t v)
    {
        PutU32(bytes, static_cast<uint32_t>(v));
        return *this;
    }
    // A user id, high word first.
    Wire& Id(uint32_t low, uint32_t high) { return I(high).I(low); }
    Wire& IdLowFirst(uint32_t low, uint32_t high) { return I(low).I(high); }
    Wire& S(const std::u16string& s)
    {
        I(static_cast<int64_t>(s.size()));
        for (char16_t u : s) PutU16(bytes, u);
        if (s.size() % 2) bytes.insert(bytes.end(), {0, 0});
        return *this;
    }
    Wire& Raw(const Bytes& b)
    {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    operator Bytes() const { return bytes; }

    Bytes bytes;
};
