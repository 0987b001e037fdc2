/*
 * Each Fields names its members in body order, and the same calls serve reading and writing, so
 * reordering them changes the message format.
 */
#include "trvtablemsgs.h"

void TRVJoinTableMsg::Fields(TRVMsgCodec& c)
{
    c.Int(tableId);
    c.Int(seat);
    c.Int(passwordFlag);
    // A reader takes the string even with flag 0, since the writer still sends an empty one.
    if (c.IsReading() || passwordFlag) {
        c.String(password);
    } else {
        TOVString none;
        c.String(none);
    }
}

void TRVJoinTableReplyMsg::Fields(TRVMsgCodec& c)
{
    c.Int(result);
    c.Int(tableId);
    c.Id(user);
    // Depends on result having been coded above; otherwise ownerFlag keeps its value.
    if (result == 0) c.Int(ownerFlag);
}

void TRVLockTableMsg::Fields(TRVMsgCodec& c)
{
    c.Int(tableId);
    c.Constant(1);
    c.String(password);
}

void TRVTableListMsg::Fields(TRVMsgCodec& c)
{
    c.List(running);
    c.List(waiting);
}

void TRVUserSatDownMsg::Fields(TRVMsgCodec& c)
{
    c.Int(tableId);
    c.Id(user);
    c.String(name);
    c.Int(seat);
}

void TRVUserStoodUpMsg::Fields(TRVMsgCodec& c)
{
    c.Int(tableId);
    c.Id(user);
    // Without a tail, newOwnerFlag and newOwner stay as they were.
    if (!c.Tail(hasTail)) return;
    c.Int(newOwnerFlag);
    if (newOwnerFlag) c.Id(newOwner);
}

void TRVGameBeginMsg::Player::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.String(name);
}

void TRVGameBeginMsg::Fields(TRVMsgCodec& c)
{
    c.Int(tableId);
    c.List(players);
}
