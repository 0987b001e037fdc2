#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "tovtarray.h"
#include "trvmsgbuffer.h"

// Walks the fields of one message in wire order, writing them to a buffer or
// reading them from it. A record lists its fields once, in its Fields(codec),
// so the sending and the receiving side of a layout can never disagree.
//
// Reading inherits the buffer's bounds: a field past the end of the body reads
// as 0 or an empty text and fails the buffer, and every later field does too.
// A list takes its entries one at a time and stops at the first that does not
// read whole, so a count that lies costs no more than the body it came in and
// the list keeps exactly the entries that were present.
class TRVMsgCodec {
public:
    static constexpr int WRITING = 0;
    static constexpr int READING = 1;

    TRVMsgCodec(TRVMsgBuffer& target, int direction) : buffer(target), reading(direction == READING) {}

    int IsReading() const { return reading; }
    int HasFailed() const { return buffer.HasFailed(); }

    void Int(int32_t& v);
    // A user id as two int32: the high word first, or the low word first.
    void Id(TOVId& id);
    void IdLowFirst(TOVId& id);
    void String(TOVString& s);
    // A field with a fixed value: written as v, read and dropped.
    void Constant(int32_t v);
    // Fields that carry nothing the client uses: written as 0 / empty, read and dropped.
    void UnusedInt() { Constant(0); }
    void UnusedString();
    // The rest of the body as raw bytes (written padded to a multiple of 4).
    void Bytes(TOVTArray<uint8_t>& bytes);
    // An optional tail: written when present is nonzero; on reading, present
    // becomes 1 when bytes remain. Returns present.
    int Tail(int32_t& present);

    // A fixed number of fields of one kind.
    template <class T>
    void Items(T* items, int n)
    {
        for (int i = 0; i < n; ++i) Item(items[i]);
    }

    // An int32 count and that many entries.
    template <class T>
    void List(TOVTArray<T>& list)
    {
        int32_t n = list.GetSize();
        Int(n);
        Entries(list, n);
    }

    // The n entries of a count that came earlier in the body (written: the
    // whole list; n is then its size). A negative count fails the body.
    template <class T>
    void Entries(TOVTArray<T>& list, int32_t n)
    {
        if (!reading) {
            for (int i = 0; i < n; ++i) Item(list[i]);
            return;
        }
        list.RemoveAll();
        if (n < 0) buffer.Fail();
        for (int i = 0; i < n && !HasFailed(); ++i) {
            int k = list.Add(1);
            Item(list[k]);
            if (HasFailed()) list.RemoveAt(k, 1);  // only whole entries are kept
        }
    }

private:
    void Item(int32_t& v) { Int(v); }
    void Item(TOVId& id) { Id(id); }
    void Item(TOVString& s) { String(s); }
    template <class R>
    void Item(R& record)
    {
        record.Fields(*this);
    }

    TRVMsgBuffer& buffer;
    int reading;
};
