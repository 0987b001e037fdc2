#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "tovtarray.h"
#include "trvbasicmsgs.h"
#include "trvlobbymsg.h"

// Tables: joining and locking, the table list, users sitting down and
// standing up, games beginning.

// MSG_JOIN_TABLE. The password is sent only with passwordFlag 1; with 0 the
// body carries an empty string whatever the record holds.
struct TRVJoinTableMsg : TRVLobbyMsg<TRVJoinTableMsg> {
    int32_t tableId = 0;
    int32_t seat = 0;
    int32_t passwordFlag = 0;  // 1 when a password was typed
    TOVString password;
    void Fields(TRVMsgCodec& c);
};

// MSG_JOIN_TABLE_REPLY: the owner flag comes only with result 0 (joined).
struct TRVJoinTableReplyMsg : TRVLobbyMsg<TRVJoinTableReplyMsg> {
    int32_t result = 0;
    int32_t tableId = 0;
    TOVId user;
    int32_t ownerFlag = 0;  // 1 when the own user now owns the table
    void Fields(TRVMsgCodec& c);
};

// MSG_LOCK_TABLE.
struct TRVLockTableMsg : TRVLobbyMsg<TRVLockTableMsg> {
    int32_t tableId = 0;
    TOVString password;
    void Fields(TRVMsgCodec& c);
};

// MSG_TABLE_LIST: the tables with a game running, then those whose users wait.
struct TRVTableListMsg : TRVLobbyMsg<TRVTableListMsg> {
    TOVTArray<TRVTableUsersMsg> running;
    TOVTArray<TRVTableUsersMsg> waiting;
    void Fields(TRVMsgCodec& c);
};

// MSG_USER_SAT_DOWN.
struct TRVUserSatDownMsg : TRVLobbyMsg<TRVUserSatDownMsg> {
    int32_t tableId = 0;
    TOVId user;
    TOVString name;
    int32_t seat = 0;
    void Fields(TRVMsgCodec& c);
};

// MSG_USER_STOOD_UP. The tail (new-owner flag, and the new owner when the
// flag is nonzero) may be absent; hasTail tells whether the body carried it.
struct TRVUserStoodUpMsg : TRVLobbyMsg<TRVUserStoodUpMsg> {
    int32_t tableId = 0;
    TOVId user;
    int32_t hasTail = 0;
    int32_t newOwnerFlag = 0;
    TOVId newOwner;
    void Fields(TRVMsgCodec& c);
};

// MSG_GAME_BEGIN: the table and its players.
struct TRVGameBeginMsg : TRVLobbyMsg<TRVGameBeginMsg> {
    struct Player {
        TOVId user;
        TOVString name;
        void Fields(TRVMsgCodec& c);
    };
    int32_t tableId = 0;
    TOVTArray<Player> players;
    void Fields(TRVMsgCodec& c);
};
