/*
 * Carries message records to byte bodies and back through a fresh TRVMsgBuffer, so tests can
 * compare what a record writes with hand-built bytes and feed hand-built bytes to its reader.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tovbytes.h"
#include "trvmsgbuffer.h"
#include "wire.h"

inline Bytes Body(const TRVMsgBuffer& b) { return Bytes(b.GetBase(), b.GetBase() + b.GetLength()); }

inline std::u16string Text(const TOVString& s) { return std::u16string(s.GetBuffer()); }

// The body a record writes.
template <class R>
Bytes Encode(const R& record)
{
    TRVMsgBuffer buffer;
    // A failed write fails the test, yet the bytes written so far are still returned.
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
