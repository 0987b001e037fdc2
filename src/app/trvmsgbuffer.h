#pragma once
#include <cstdint>

#include "tovstring.h"

// A message body: little-endian int32 values and counted UTF-16 strings, each
// string padded with zero bytes to a multiple of 4. The same buffer builds a
// body to send and reads a body that was received.
//
// Reading is bounded by the length: a value or string that would pass the end
// is not read, yields 0 or an empty text and sets a sticky failure flag; every
// later read yields 0 or an empty text too, so loops over counts stop there.
// A write that finds no room (a body past the size limit, or no memory) sets
// the same flag and leaves the body as it was; later writes are refused too,
// so a body that lost a field is never sent. Reset clears the flag.
class TRVMsgBuffer {
public:
    // Largest body a buffer holds: the capacity doubles up to this and no further.
    static constexpr int MAX_CAPACITY = 1 << 30;

    TRVMsgBuffer();
    ~TRVMsgBuffer();
    TRVMsgBuffer(const TRVMsgBuffer&) = delete;
    TRVMsgBuffer& operator=(const TRVMsgBuffer&) = delete;

    // Empties the body for the next message; the capacity and the block stay.
    void Reset();
    // Makes room for n bytes in all. Returns 0, or -1 (and fails the buffer)
    // when n passes MAX_CAPACITY or memory runs out.
    int Reserve(int n);

    void WriteInt(int v);
    void WriteUInt(uint32_t v);
    void WriteString(const TOVString& s);
    // Appends size bytes; with pad4 nonzero, zero bytes up to a multiple of 4.
    void WriteBytes(const void* data, int size, int pad4);

    // Loads a received body for reading: its own bytes, stored with zero padding up
    // to a multiple of 4 but read no further than its own length, cursor at the start. A negative length, or a positive length
    // without a body, is refused: -1, an empty failed buffer. Length 0 loads an empty body.
    int Load(const void* body, int length);

    // Moves the cursor back to the start; the length stays.
    void Rewind();

    int ReadInt();
    uint32_t ReadUInt();
    // out gets the units up to the first 0 unit and a terminator (count n + 1 for n
    // units without a 0, also for n = 0); the cursor passes all n units and their
    // padding, of which a body may leave out what would pass its end. After a failed
    // read out is an empty text of count 0.
    void ReadString(TOVString& out);
    // Copies size bytes to out, or fails and copies nothing.
    int ReadBytes(void* out, int size);

    int HasFailed() const { return failed; }
    // Marks the body as malformed: a reader found a value it cannot accept.
    void Fail();

    const uint8_t* GetBase() const { return base; }
    int GetLength() const { return length; }
    int GetCapacity() const { return capacity; }
    int GetOffset() const { return static_cast<int>(cursor - base); }
    int GetRemaining() const { return length - GetOffset(); }

private:
    // Room for extra more bytes at the cursor, the sum checked in 64 bits.
    int ReserveMore(int64_t extra);
    // Whether n more bytes can be read; fails the buffer when not.
    int CanRead(int64_t n);
    void PutWord(uint32_t v);
    void PutZeros(int n);

    // The first four fields are the host's record layout: the launch block has them too.
    int32_t capacity = 0;
    int32_t length = 0;
    uint8_t* base = nullptr;
    uint8_t* cursor = nullptr;
    int32_t failed = 0;
};
