#pragma once
#include <cstdint>

#include "tovid.h"
#include "trvlobbymsg.h"

// Betting packets: the client's action, whose turn it is, and every action as
// the server booked it.

// PKT_ACTION: an ACTION_ code (0 when the client had nothing selected).
struct TRVActionPkt : TRVLobbyMsg<TRVActionPkt> {
    int32_t action = 0;
    void Fields(TRVMsgCodec& c);
};

// PKT_TURN: mode MENU_BET when there is nothing to call.
struct TRVTurnPkt : TRVLobbyMsg<TRVTurnPkt> {
    int32_t phase = 0;
    TOVId actor;
    int32_t mode = 0;
    void Fields(TRVMsgCodec& c);
};

// PKT_BET: the pot and bet level after the action; the amount paid is
// carried unless the action is ACTION_FOLD.
struct TRVBetPkt : TRVLobbyMsg<TRVBetPkt> {
    int32_t phase = 0;
    TOVId actor;
    int32_t pot = 0;
    int32_t level = 0;
    int32_t action = 0;
    int32_t amount = 0;
    void Fields(TRVMsgCodec& c);
};
