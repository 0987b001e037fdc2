/*
 * Moves one field at a time between a record and a message buffer, in the direction fixed at
 * construction. The reading and writing halves of a method must handle the same words in the same
 * order, as nothing here marks where a field begins.
 */
#include "trvmsgcodec.h"

void TRVMsgCodec::Int(int32_t& v)
{
    if (reading)
        v = buffer.ReadInt();
    else
        buffer.WriteInt(v);
}

void TRVMsgCodec::Id(TOVId& id)
{
    if (reading) {
        id.word1 = buffer.ReadUInt();
        id.word0 = buffer.ReadUInt();
    } else {
        buffer.WriteUInt(id.word1);
        buffer.WriteUInt(id.word0);
    }
}

void TRVMsgCodec::IdLowFirst(TOVId& id)
{
    if (reading) {
        id.word0 = buffer.ReadUInt();
        id.word1 = buffer.ReadUInt();
    } else {
        buffer.WriteUInt(id.word0);
        buffer.WriteUInt(id.word1);
    }
}

void TRVMsgCodec::String(TOVString& s)
{
    if (reading)
        buffer.ReadString(s);
    else
        buffer.WriteString(s);
}

void TRVMsgCodec::Constant(int32_t v)
{
    // The value is dropped, but the read must stay: it moves the buffer on to the next field.
    if (reading)
        buffer.ReadInt();
    else
        buffer.WriteInt(v);
}

void TRVMsgCodec::UnusedString()
{
    TOVString dropped;
    String(dropped);
}

void TRVMsgCodec::Bytes(TOVTArray<uint8_t>& bytes)
{
    if (!reading) {
        buffer.WriteBytes(bytes.GetAt(0), bytes.GetSize(), 1);
        return;
    }
    bytes.RemoveAll();
    // Takes all that is left of the body, so no field can follow this one.
    int n = buffer.GetRemaining();
    if (n > 0) buffer.ReadBytes(bytes.GetAt(bytes.Add(n)), n);
}

int TRVMsgCodec::Tail(int32_t& present)
{
    if (reading) present = buffer.GetRemaining() > 0 ? 1 : 0;
    return present;
}
