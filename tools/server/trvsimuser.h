#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "tovtarray.h"
#include "trvlobbymsgids.h"

// One account of the room: a bot or a client's user. Accounts stay for the
// run (up to the room's limit), so a client that comes back finds its chips
// and balance again; online tells whether the user is in the room now.
struct TRVSimUser {
    TOVId id;
    TOVString name;
    TOVString photoName;  // the address of the user's picture
    TOVString text;       // a line about the user, shown with the details
    int isBot = 0;
    int online = 0;
    int client = 0;  // handle of the client's session; 0 for bots and while away
    uint32_t serial = 0;     // order of the accounts' making: ranking ties go to the older
    int64_t lastSeenMs = 0;  // when the client last connected or went

    int iconVariant = 0;
    int infoValue = 0;   // games played
    int shownValue = 0;  // the last echo round trip, in ms
    int flagImage = 1;
    int deviceImage = 1;

    int status = USER_STATUS_IDLE;
    int tableId = -1;
    int seat = -1;

    int chips = 0;
    int balance = 0;
    int weekCash = 0;
    int monthCash = 0;
    int totalCash = 0;
    int experience = 0;

    TOVTArray<TOVId> blocks;  // the users this user blocks, each once

    // Bots only: when the bot acts next, and after how many games played it stands up.
    int64_t nextActionMs = 0;
    int standAfterGames = 0;
    // Bots only: hands seen to their end since sitting down, the hands after
    // which the bot gets up (0 for none), and whether the break after the last
    // hand was counted.
    int handsAtTable = 0;
    int standAfterHands = 0;
    int inBreak = 0;
};
