#pragma once
#include <cstdint>

#include "tovstring.h"
#include "tovtarray.h"
#include "trvlobbymsg.h"
#include "trvlobbymsgids.h"

// Login, account balance and chip exchange, charge information, rankings and
// the server's menu.

// MSG_LOGIN: the version of the game, the language and three zeros.
struct TRVLoginMsg : TRVLobbyMsg<TRVLoginMsg> {
    int32_t version = 0x10000;
    int32_t language = 0;  // the setting's raw value, sent as it is
    void Fields(TRVMsgCodec& c);
};

// MSG_LOGIN_REPLY: a refused login (LOGIN_REFUSED) is the result alone; any
// other result carries the rest.
struct TRVLoginReplyMsg : TRVLobbyMsg<TRVLoginReplyMsg> {
    int32_t result = LOGIN_REFUSED;
    int32_t statistics[USER_STATISTICS] = {};
    int32_t accountFeature = 0;  // 0 or 1
    int32_t buyRate = 0;
    int32_t sellRate = 0;
    int32_t tableFee = 0;
    int32_t thresholds[LEVEL_THRESHOLDS] = {};
    void Fields(TRVMsgCodec& c);
};

// MSG_EXCHANGE: the direction and the account balance that results.
struct TRVExchangeMsg : TRVLobbyMsg<TRVExchangeMsg> {
    int32_t mode = EXCHANGE_SELL_CHIPS;
    int32_t balance = 0;
    void Fields(TRVMsgCodec& c);
};

// MSG_EXCHANGE_REPLY: results 0 and 1 carry the new balance and chips; any
// other result is the result alone.
struct TRVExchangeReplyMsg : TRVLobbyMsg<TRVExchangeReplyMsg> {
    int32_t result = 0;
    int32_t balance = 0;
    int32_t chips = 0;
    int HasValues() const { return result == 0 || result == 1; }
    void Fields(TRVMsgCodec& c);
};

// MSG_CHARGE_INFO.
struct TRVChargeInfoMsg : TRVLobbyMsg<TRVChargeInfoMsg> {
    TOVString document;
    TOVString pagePath;  // relative to the server address
    int32_t version = 0;
    void Fields(TRVMsgCodec& c);
};

// MSG_RANKING: rows 0-4 the week, 5-9 the month, 10-14 the total ranking.
struct TRVRankingMsg : TRVLobbyMsg<TRVRankingMsg> {
    struct Row {
        TOVString name;
        int32_t score = 0;
        void Fields(TRVMsgCodec& c);
    };
    Row rows[RANKING_ROWS];
    void Fields(TRVMsgCodec& c);
};

// MSG_SERVER_MENU: entries with their sub-entries, one level deep.
struct TRVServerMenuMsg : TRVLobbyMsg<TRVServerMenuMsg> {
    struct Item {
        TOVString title;
        int32_t commandId = 0;
        TOVString page;
        void Fields(TRVMsgCodec& c);
    };
    struct Entry : Item {
        TOVTArray<Item> subItems;
        void Fields(TRVMsgCodec& c);
    };
    TOVTArray<Entry> entries;
    void Fields(TRVMsgCodec& c);
};
