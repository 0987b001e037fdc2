#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovtarray.h"
#include "trvlobbymsg.h"
#include "trvtableinfopkts.h"

// Packets of the hand up to the last card: dealing, the card choice, folds,
// the pot's chips and the deal animation's restart.

// PKT_CARD_CHOICE: showFirst 1 shows card 0, 0 shows the last dealt card.
struct TRVCardChoicePkt : TRVLobbyMsg<TRVCardChoicePkt> {
    TOVId user;
    int32_t showFirst = 0;
    void Fields(TRVMsgCodec& c);
};

// PKT_DEAL. The hands' five card places (0 = no card), then a keep flag per
// player, then, when any hand was sent, the folded card counts. A writer gives
// keeps as many entries as hands; a missing keep entry goes out as its hand's
// user with flag 1.
struct TRVDealPkt : TRVLobbyMsg<TRVDealPkt> {
    struct Hand {
        TOVId user;
        int32_t cards[5] = {};
        void Fields(TRVMsgCodec& c);
    };
    int32_t phase = 0;
    TOVId actor;
    TOVTArray<Hand> hands;
    TOVTArray<TRVUserValue> keeps;
    TOVTArray<TRVUserValue> folded;
    void Fields(TRVMsgCodec& c);
};

// PKT_CARD_SHOWN: the player's choice, swap 1 when it showed card 0.
struct TRVCardShownPkt : TRVLobbyMsg<TRVCardShownPkt> {
    TOVId user;
    int32_t swap = 0;
    void Fields(TRVMsgCodec& c);
};

// PKT_FOLD: the folded card counts, the action and its actor.
struct TRVFoldPkt : TRVLobbyMsg<TRVFoldPkt> {
    TOVTArray<TRVUserValue> folded;
    int32_t action = 0;
    TOVId actor;
    void Fields(TRVMsgCodec& c);
};

// PKT_POT_CHIPS: chips (value, x, y) added to the pot pile.
struct TRVPotChipsPkt : TRVLobbyMsg<TRVPotChipsPkt> {
    struct Chip {
        int32_t value = 0;
        int32_t x = 0;
        int32_t y = 0;
        void Fields(TRVMsgCodec& c);
    };
    TOVTArray<Chip> chips;
    void Fields(TRVMsgCodec& c);
};

// PKT_RESUME: (re)starts the deal animation of a phase at a card.
struct TRVResumePkt : TRVLobbyMsg<TRVResumePkt> {
    int32_t phase = 0;
    int32_t round = 0;
    void Fields(TRVMsgCodec& c);
};
