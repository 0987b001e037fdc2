#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tovbytes.h"
#include "trvmsgbuffer.h"

using Bytes = std::vector<uint8_t>;

// Builds expected bodies byte by byte, independently of the message buffer.
class Wire {
public:
    Wire& I(int64_t v)
    {
        TOVAppendU32(bytes, static_cast<uint32_t>(v));
        return *this;
    }
    // A user id, high word first.
    Wire& Id(uint32_t low, uint32_t high) { return I(high).I(low); }
    Wire& IdLowFirst(uint32_t low, uint32_t high) { return I(low).I(high); }
    Wire& S(const std::u16string& s)
    {
        I(static_cast<int64_t>(s.size()));
        for (char16_t u : s) TOVAppendU16(bytes, u);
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

inline Bytes Body(const TRVMsgBuffer& b) { return Bytes(b.GetBase(), b.GetBase() + b.GetLength()); }

inline std::u16string Text(const TOVString& s) { return std::u16string(s.GetBuffer()); }

// The body a record writes.
template <class R>
Bytes Encode(const R& record)
{
    TRVMsgBuffer buffer;
    EXPECT_EQ(record.Write(buffer), 0);
    return Body(buffer);
}

// Reads a received body into record; the reader's result.
template <class R>
int Decode(R& record, const Bytes& body)
{
    TRVMsgBuffer buffer;
    return record.Read(buffer, body.data(), static_cast<int>(body.size()));
}

template <class R>
int ReadAs(const Bytes& body)
{
    R record;
    return Decode(record, body);
}
