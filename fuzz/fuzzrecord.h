#pragma once
// The check the message record fuzzers share: whatever a reader keeps of a body
// must write out as a body that reads back whole and writes out again unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "trvmsgbuffer.h"

namespace fuzzrecord {

template <class R>
int RoundTrip(const uint8_t* body, int length)
{
    TRVMsgBuffer buffer;
    R first;
    first.Read(buffer, body, length);
    TRVMsgBuffer written;
    if (first.Write(written) != 0) std::abort();
    if (written.GetLength() == 0) return 0;  // an empty body is not loaded again
    TRVMsgBuffer reread;
    R second;
    if (second.Read(reread, written.GetBase(), written.GetLength()) != 0) std::abort();
    TRVMsgBuffer again;
    if (second.Write(again) != 0 || again.GetLength() != written.GetLength() ||
        std::memcmp(again.GetBase(), written.GetBase(), written.GetLength()) != 0)
        std::abort();
    return 0;
}

}  // namespace fuzzrecord
