#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "tovtarray.h"
#include "trvlobbymsg.h"
#include "trvtableinfopkts.h"

// Packets of the hand's end: showdown or hand over, results, and the players
// getting ready for the next hand.

// PKT_PLAYER_READY. The phase goes out only with hasPhase (the client reads it
// only while its phase is 51 or 52); on reading, hasPhase tells whether the
// body carried it.
struct TRVPlayerReadyPkt : TRVLobbyMsg<TRVPlayerReadyPkt> {
    TOVId user;
    int32_t hasPhase = 0;
    int32_t phase = 0;
    void Fields(TRVMsgCodec& c);
};

// PKT_SHOWDOWN: the winner, the result text and every shown hand's category.
struct TRVShowdownPkt : TRVLobbyMsg<TRVShowdownPkt> {
    int32_t phase = 0;
    TOVId winner;
    TOVString resultText;
    TOVTArray<TRVUserValue> categories;
    void Fields(TRVMsgCodec& c);
};

// PKT_READY_STATES.
struct TRVReadyStatesPkt : TRVLobbyMsg<TRVReadyStatesPkt> {
    TOVTArray<TRVUserValue> states;
    void Fields(TRVMsgCodec& c);
};

// PKT_HAND_OVER: the note goes with a nonzero note flag only.
struct TRVHandOverPkt : TRVLobbyMsg<TRVHandOverPkt> {
    int32_t phase = 0;
    TOVId winner;
    TOVString resultText;
    int32_t noteFlag = 0;
    TOVString note;
    void Fields(TRVMsgCodec& c);
};

// PKT_RESULTS: per player the two result columns and the chips it has now.
struct TRVResultsPkt : TRVLobbyMsg<TRVResultsPkt> {
    struct Entry {
        TOVId user;
        int32_t result1 = 0;
        int32_t result2 = 0;
        int32_t money = 0;
        void Fields(TRVMsgCodec& c);
    };
    TOVTArray<Entry> entries;
    void Fields(TRVMsgCodec& c);
};
