#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "tovtarray.h"
#include "trvlobbymsg.h"

// Packets about the table rather than the hand: joining it, its users, the
// players panel, chat and the ranking; and the small shapes other packets share.

// A user id and one int32: folded card counts, hand categories, ready flags,
// players panel values.
struct TRVUserValue {
    TOVId user;
    int32_t value = 0;
    void Fields(TRVMsgCodec& c);
};

// One int32: the join-table field of PKT_JOIN_TABLE, or the own money of PKT_RANKING_REQUEST.
struct TRVJoinFieldPkt : TRVLobbyMsg<TRVJoinFieldPkt> {
    int32_t field = 0;
    void Fields(TRVMsgCodec& c);
};

// One user id: PKT_READY, PKT_AI_TAKEOVER, PKT_SEAT_LOOKUP.
struct TRVUserPkt : TRVLobbyMsg<TRVUserPkt> {
    TOVId user;
    void Fields(TRVMsgCodec& c);
};

// One place of PKT_TABLE_USERS; a user id with low word 0 is an empty place.
struct TRVTablePlace {
    TOVId user;
    TOVString name;
    int32_t gamesPlayed = 0;
    TOVString pictureText;
    TOVString panelText;
    int32_t flagPicture = 0;
    int32_t devicePicture = 0;
    int32_t levelPicture = 0;
    int32_t panelValue = 0;
    int32_t panelFlag = 0;
    void Fields(TRVMsgCodec& c);
};

// PKT_TABLE_USERS: always four places, in the server's place order.
struct TRVTableUsersPkt : TRVLobbyMsg<TRVTableUsersPkt> {
    static constexpr int PLACES = 4;
    TRVTablePlace places[PLACES];
    void Fields(TRVMsgCodec& c);
};

// PKT_PLAYERS_INFO.
struct TRVPlayersInfoPkt : TRVLobbyMsg<TRVPlayersInfoPkt> {
    TOVTArray<TRVUserValue> entries;
    void Fields(TRVMsgCodec& c);
};

// PKT_CHAT from the client and PKT_TABLE_CHAT to every player: phrase 0 is a
// typed text, n the n-th phrase of the table list (the text then " ").
struct TRVChatPkt : TRVLobbyMsg<TRVChatPkt> {
    int32_t phrase = 0;
    TOVString text;
    TOVString senderName;
    TOVId sender;
    void Fields(TRVMsgCodec& c);
};

// PKT_RANKING: the row count comes before x, the rows after it.
struct TRVRankingPkt : TRVLobbyMsg<TRVRankingPkt> {
    struct Row {
        int32_t value = 0;
        TOVString name;
        void Fields(TRVMsgCodec& c);
    };
    int32_t x = 0;
    TOVTArray<Row> rows;
    void Fields(TRVMsgCodec& c);
};
