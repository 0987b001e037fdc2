#include "trvmsgbuffer.h"

#include "tovbytes.h"
#include "tovmem.h"

namespace {

constexpr int INITIAL_CAPACITY = 256;

// Bytes that units and padding of a string of n units take: 2n rounded up to 4.
int64_t PaddedUnits(int64_t n) { return (2 * n + 3) & ~int64_t{3}; }

}  // namespace

TRVMsgBuffer::TRVMsgBuffer()
{
    base = static_cast<uint8_t*>(TOVMem::Alloc(INITIAL_CAPACITY));
    capacity = base ? INITIAL_CAPACITY : 0;
    cursor = base;
}

TRVMsgBuffer::~TRVMsgBuffer() { TOVMem::Free(base); }

void TRVMsgBuffer::Reset()
{
    length = 0;
    cursor = base;
    failed = 0;
}

int TRVMsgBuffer::Reserve(int n)
{
    if (n <= capacity && base) return 0;
    if (n > MAX_CAPACITY) {
        Fail();
        return -1;
    }
    int grown = capacity > 0 ? capacity : INITIAL_CAPACITY;
    while (n > grown) grown *= 2;  // stays within MAX_CAPACITY: both are powers of two times 256
    int offset = GetOffset();
    void* block = TOVMem::Realloc(base, static_cast<size_t>(grown));
    if (!block) {
        Fail();
        return -1;
    }
    base = static_cast<uint8_t*>(block);
    capacity = grown;
    cursor = base + offset;
    return 0;
}

int TRVMsgBuffer::ReserveMore(int64_t extra)
{
    if (failed) return -1;  // a body that lost a field takes no further fields
    int64_t need = GetOffset() + extra;
    if (need > MAX_CAPACITY) {
        Fail();
        return -1;
    }
    return Reserve(static_cast<int>(need));
}

// Writes go at the cursor; the length covers everything up to the furthest byte
// written, so no byte that was never written is ever part of the body.
void TRVMsgBuffer::PutWord(uint32_t v)
{
    TOVStoreU32(cursor, v);
    cursor += 4;
    if (GetOffset() > length) length = GetOffset();
}

void TRVMsgBuffer::PutZeros(int n)
{
    TOVMem::Zero(cursor, static_cast<size_t>(n));
    cursor += n;
    if (GetOffset() > length) length = GetOffset();
}

void TRVMsgBuffer::WriteInt(int v) { WriteUInt(static_cast<uint32_t>(v)); }

void TRVMsgBuffer::WriteUInt(uint32_t v)
{
    if (ReserveMore(4) != 0) return;
    PutWord(v);
}

void TRVMsgBuffer::WriteString(const TOVString& s)
{
    int n = s.GetLength();
    int64_t padded = PaddedUnits(n);
    // The whole string or nothing: count and units are reserved together.
    if (ReserveMore(4 + padded) != 0) return;
    PutWord(static_cast<uint32_t>(n));
    const char16_t* units = s.GetBuffer();
    for (int i = 0; i < n; ++i) TOVStoreU16(cursor + 2 * i, units[i]);
    cursor += 2 * n;
    PutZeros(static_cast<int>(padded) - 2 * n);
}

void TRVMsgBuffer::WriteBytes(const void* data, int size, int pad4)
{
    if (size < 0 || (size > 0 && !data)) {
        Fail();
        return;
    }
    int64_t total = pad4 ? (int64_t{size} + 3) & ~int64_t{3} : size;
    if (ReserveMore(total) != 0) return;
    TOVMem::Move(cursor, data, static_cast<size_t>(size));
    cursor += size;
    PutZeros(static_cast<int>(total - size));
}

int TRVMsgBuffer::Load(const void* body, int bodyLength)
{
    Reset();
    WriteBytes(body, bodyLength, 1);
    // The zero padding is storage only: every read is bounded by the body's own bytes.
    if (!failed) length = bodyLength;
    Rewind();
    return failed ? -1 : 0;
}

void TRVMsgBuffer::Rewind() { cursor = base; }

void TRVMsgBuffer::Fail()
{
    failed = 1;
    cursor = base + length;  // nothing more is read from a failed body
}

int TRVMsgBuffer::CanRead(int64_t n)
{
    if (failed || n < 0 || n > GetRemaining()) {
        Fail();
        return 0;
    }
    return 1;
}

int TRVMsgBuffer::ReadInt() { return static_cast<int>(ReadUInt()); }

uint32_t TRVMsgBuffer::ReadUInt()
{
    if (!CanRead(4)) return 0;
    uint32_t v = TOVLoadU32(cursor);
    cursor += 4;
    return v;
}

void TRVMsgBuffer::ReadString(TOVString& out)
{
    out.RemoveAll(0);
    int n = ReadInt();
    if (failed) return;
    // A negative count or units past the end: the size is checked in 64 bits.
    if (n < 0) {
        Fail();
        return;
    }
    // The units must be in the body; the padding after the last string may be
    // missing (peers need not pad it).
    if (!CanRead(2 * int64_t{n})) return;
    // A text ends at its first 0 unit, as every string operation reads it; the
    // rest of the field is skipped by its count.
    int kept = 0;
    while (kept < n && TOVLoadU16(cursor + 2 * kept) != 0) ++kept;
    out.Grow(kept + 1, sizeof(char16_t));
    char16_t* units = static_cast<char16_t*>(out.data);
    TOVLoadU16s(units, cursor, static_cast<size_t>(kept));
    units[kept] = 0;
    const int64_t skip = PaddedUnits(n);
    cursor += skip < GetRemaining() ? skip : GetRemaining();
}

int TRVMsgBuffer::ReadBytes(void* out, int size)
{
    if (!CanRead(size)) return -1;
    TOVMem::Move(out, cursor, static_cast<size_t>(size));
    cursor += size;
    return 0;
}
