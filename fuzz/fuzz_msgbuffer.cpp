// Message bodies read field by field: the first byte gives how many of the next
// bytes are reads to make (int, uint, string, bytes, rewind); the rest is the body.
#include <cstdlib>

#include "trvmsgbuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const size_t reads = data[0] < size - 1 ? data[0] : size - 1;
    const uint8_t* body = data + 1 + reads;
    const int length = static_cast<int>(size - 1 - reads);
    TRVMsgBuffer in;
    TRVMsgBuffer out;
    if (in.Load(body, length) != 0) return 0;
    uint8_t bytes[256];
    for (size_t i = 0; i < reads; ++i) {
        const uint8_t op = data[1 + i];
        switch (op & 7) {
        case 0: out.WriteInt(in.ReadInt()); break;
        case 1: out.WriteUInt(in.ReadUInt()); break;
        case 2: case 3: {
            TOVString s;
            in.ReadString(s);
            // A string read is whole: its count is its length and a terminator.
            if (s.GetSize() != 0 && (s.GetSize() != s.GetLength() + 1 || s[s.GetLength()] != 0)) std::abort();
            out.WriteString(s);
            break;
        }
        case 4: case 5: {
            const int n = op >> 3;
            if (in.ReadBytes(bytes, n) == 0) out.WriteBytes(bytes, n, 0);
            break;
        }
        case 6: in.Rewind(); break;
        default: break;
        }
        if (in.GetOffset() < 0 || in.GetOffset() > in.GetLength()) std::abort();  // the cursor stays in the body
    }
    return 0;
}
