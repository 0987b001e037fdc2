/*
 * Gives each common body its wire layout by handing its members to the codec in order; a table id
 * precedes the value or list that belongs to it.
 */
#include "trvbasicmsgs.h"

void TRVValueMsg::Fields(TRVMsgCodec& c) { c.Int(value); }

void TRVTextMsg::Fields(TRVMsgCodec& c) { c.String(text); }

void TRVUserIdMsg::Fields(TRVMsgCodec& c) { c.Id(user); }

void TRVUserIdLowFirstMsg::Fields(TRVMsgCodec& c) { c.IdLowFirst(user); }

void TRVUserIdsMsg::Fields(TRVMsgCodec& c) { c.List(users); }

void TRVTableLockMsg::Fields(TRVMsgCodec& c)
{
    c.Int(tableId);
    c.Int(locked);
}

void TRVTableUsersMsg::Fields(TRVMsgCodec& c)
{
    c.Int(tableId);
    c.List(users);
}

void TRVTextListMsg::Fields(TRVMsgCodec& c) { c.List(texts); }

void TRVEchoMsg::Fields(TRVMsgCodec& c) { c.Bytes(bytes); }
