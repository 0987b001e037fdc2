/*
 * Declares the messages that report who is in the room and what has changed about them. Each is a
 * plain record whose Fields passes its members to a codec, which either writes or fills them. The
 * two list messages hold entries with a Fields of their own, called by the codec once per entry.
 */
#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "tovtarray.h"
#include "trvlobbymsg.h"
#include "trvlobbymsgids.h"

// The users of the room: lists, details, arrivals, departures, values.

// MSG_USER_LIST.
struct TRVUserListMsg : TRVLobbyMsg<TRVUserListMsg> {
    struct Entry {
        TOVId user;
        int32_t status = USER_STATUS_IDLE;
        int32_t seat = 0;
        void Fields(TRVMsgCodec& c);
    };
    // Reading empties the list first and keeps only entries that arrived whole, so it can be
    // shorter than the count in the message.
    TOVTArray<Entry> users;
    void Fields(TRVMsgCodec& c);
};

// MSG_USER_DETAILS.
struct TRVUserDetailsMsg : TRVLobbyMsg<TRVUserDetailsMsg> {
    struct Entry {
        TOVId user;
        TOVString name;
        TOVString photoName;
        int32_t iconVariant = 0;
        int32_t infoValue = 0;
        int32_t shownValue = 0;
        int32_t tableId = -1;  // -1 for none
        int32_t status = USER_STATUS_IDLE;
        int32_t statistics[USER_STATISTICS] = {};
        TOVString text;
        int32_t flagImage = 0;
        int32_t deviceImage = 0;
        int32_t levelImage = 0;
        void Fields(TRVMsgCodec& c);
    };
    TOVTArray<Entry> users;
    void Fields(TRVMsgCodec& c);
};

// MSG_USER_INFO: one user's changed values.
struct TRVUserInfoMsg : TRVLobbyMsg<TRVUserInfoMsg> {
    // Unlike a details entry, this has no photo name, statistics, text or image values, so it
    // cannot refresh those.
    TOVId user;
    TOVString name;
    int32_t iconVariant = 0;
    int32_t infoValue = 0;
    int32_t shownValue = 0;
    // The default lasts only until Fields reads the message: a body that ends before this field
    // gives 0, not -1.
    int32_t tableId = -1;  // -1 for none
    int32_t status = USER_STATUS_IDLE;
    void Fields(TRVMsgCodec& c);
};

// MSG_USER_ENTERED.
struct TRVUserEnteredMsg : TRVLobbyMsg<TRVUserEnteredMsg> {
    TOVId user;
    TOVString name;
    TOVString photoName;
    void Fields(TRVMsgCodec& c);
};

// MSG_USER_LEFT.
struct TRVUserLeftMsg : TRVLobbyMsg<TRVUserLeftMsg> {
    TOVId user;
    TOVString name;
    void Fields(TRVMsgCodec& c);
};

// MSG_CHIPS_CHANGED.
struct TRVChipsChangedMsg : TRVLobbyMsg<TRVChipsChangedMsg> {
    TOVId user;
    int32_t chips = 0;
    void Fields(TRVMsgCodec& c);
};

// MSG_ECHO_REPLY from the server: a user's shown value.
struct TRVShownValueMsg : TRVLobbyMsg<TRVShownValueMsg> {
    TOVId user;
    int32_t shownValue = 0;
    void Fields(TRVMsgCodec& c);
};
