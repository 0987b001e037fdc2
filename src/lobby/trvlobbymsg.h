#pragma once
#include "trvmsgbuffer.h"
#include "trvmsgcodec.h"

// Base of every lobby message record R: R lists its fields once in
// void Fields(TRVMsgCodec&), and gets its writer and reader from here.
template <class R>
class TRVLobbyMsg {
public:
    // Appends the body to buffer (callers Reset it between messages).
    // Returns 0, or -1 when the buffer could not take it.
    int Write(TRVMsgBuffer& buffer) const
    {
        TRVMsgCodec codec(buffer, TRVMsgCodec::WRITING);
        // A writing codec only reads the fields it is handed.
        const_cast<R&>(static_cast<const R&>(*this)).Fields(codec);
        return buffer.HasFailed() ? -1 : 0;
    }

    // Reads the body from the buffer's cursor. Returns 0 when every field the
    // layout asks for was there; -1 when the body ended early (or was refused),
    // and then only the lists' whole entries are to be used, not the values.
    int Read(TRVMsgBuffer& buffer)
    {
        TRVMsgCodec codec(buffer, TRVMsgCodec::READING);
        static_cast<R&>(*this).Fields(codec);
        return buffer.HasFailed() ? -1 : 0;
    }

    // Reads a received body: loads it into buffer and reads it whole.
    int Read(TRVMsgBuffer& buffer, const void* body, int length)
    {
        if (buffer.Load(body, length) != 0) return -1;
        return Read(buffer);
    }
};
