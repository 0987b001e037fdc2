#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstrings.h"
#include "tovtarray.h"
#include "trvlobbymsg.h"

// Bodies of one common shape, each carried by several message ids
// (trvlobbymsgids.h names the record of every id).

// No fields: the body is empty and goes out with length 0.
struct TRVEmptyMsg : TRVLobbyMsg<TRVEmptyMsg> {
    void Fields(TRVMsgCodec&) {}
};

// One int32: a table id, a language, an account balance or a rank.
struct TRVValueMsg : TRVLobbyMsg<TRVValueMsg> {
    int32_t value = 0;
    void Fields(TRVMsgCodec& c);
};

// One string: a contact's id text or a page address.
struct TRVTextMsg : TRVLobbyMsg<TRVTextMsg> {
    TOVString text;
    void Fields(TRVMsgCodec& c);
};

// One user id, high word first.
struct TRVUserIdMsg : TRVLobbyMsg<TRVUserIdMsg> {
    TOVId user;
    void Fields(TRVMsgCodec& c);
};

// One user id, low word first: the user page, blocking and their notices.
struct TRVUserIdLowFirstMsg : TRVLobbyMsg<TRVUserIdLowFirstMsg> {
    TOVId user;
    void Fields(TRVMsgCodec& c);
};

// A count and that many user ids (high, low).
struct TRVUserIdsMsg : TRVLobbyMsg<TRVUserIdsMsg> {
    TOVTArray<TOVId> users;
    void Fields(TRVMsgCodec& c);
};

// A table and whether it is locked (nonzero locked).
struct TRVTableLockMsg : TRVLobbyMsg<TRVTableLockMsg> {
    int32_t tableId = 0;
    int32_t locked = 0;
    void Fields(TRVMsgCodec& c);
};

// A table and the users it concerns; also one record of the table list.
struct TRVTableUsersMsg : TRVLobbyMsg<TRVTableUsersMsg> {
    int32_t tableId = 0;
    TOVTArray<TOVId> users;
    void Fields(TRVMsgCodec& c);
};

// A count and that many strings.
struct TRVTextListMsg : TRVLobbyMsg<TRVTextListMsg> {
    TOVStrings texts;
    void Fields(TRVMsgCodec& c);
};

// Any bytes. Read, it holds the rest of the loaded body, padding included; the
// lobby answers an echo with the received body itself, to keep its exact length.
struct TRVEchoMsg : TRVLobbyMsg<TRVEchoMsg> {
    TOVTArray<uint8_t> bytes;
    void Fields(TRVMsgCodec& c);
};
