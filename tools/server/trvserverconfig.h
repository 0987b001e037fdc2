#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"

// Everything that shapes a simulated room. The same configuration and the same
// seed, driven by the same clock and messages, give exactly the same run.
struct TRVServerConfig {
    int seed = 1;
    int botCount = 60;
    // Whether bots enter, leave, sit down, stand up and chat on their own.
    int botsActive = 1;

    // A login from this user is refused (when refuseEnabled is nonzero).
    int refuseEnabled = 0;
    TOVId refusedUser;

    // Sent with every accepted login.
    int accountFeature = 1;
    int buyRate = 100;   // chips per balance unit when buying chips
    int sellRate = 120;  // chips per balance unit when selling chips
    int tableFee = 10;
    int thresholds[10] = {0, 100, 300, 700, 1500, 3000, 6000, 12000, 25000, 50000};

    // A client seen for the first time starts with these.
    int startChips = 2000;
    int startBalance = 50;
    // Accounts the run keeps (bots included): a new user beyond it takes the
    // place of the client account that has been away longest.
    int maxAccounts = 20000;

    // Where pictures and pages live; the addresses the server hands out start with it.
    TOVString webBase = u"http://127.0.0.1:80";
    TOVString chargeDocument = u"/Pages/Terms.htm";  // joined to webBase when sent
    TOVString chargePage = u"/Pages/Charge.htm";     // relative: the client joins it
    int chargeVersion = 1;

    // Timers, in milliseconds of the clock the caller gives Tick.
    int echoIntervalMs = 20000;
    int gameStartDelayMs = 3000;  // from the second seated user to the game's begin
    int gameMinMs = 15000;        // length of a game of the timed table game
    int gameMaxMs = 40000;
    int botMinIdleMs = 4000;      // time between two actions of one bot
    int botMaxIdleMs = 20000;
    int announceIntervalMs = 180000;  // system texts to everyone; 0 for none
    // How often a bot at a waiting table invites an idle client; 0 for never.
    int botInviteIntervalMs = 0;
    // A bot that sits down plays N to 2N - 1 hands (drawn) with a client before
    // it gets up between hands; 0: bots play on as long as the game lasts.
    int botLeaveHands = 0;
};
