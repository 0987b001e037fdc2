#pragma once
#include <cstdint>
#include <functional>

#include "tovid.h"
#include "tovtarray.h"

// One connected client: the user it speaks for and where its messages go.
struct TRVSession {
    using Output = std::function<void(uint32_t msgId, const uint8_t* body, int length)>;

    int handle = 0;
    int user = -1;  // index of the account in the room
    Output output;

    int loggedIn = 0;  // in the room: gets the room's pushes
    int refused = 0;   // its login was refused: nothing more is answered
    int inGame = 0;    // on the play screen since a game began, until it logs in again or leaves
    int language = 1;

    // The echo the server waits for: its body, when it went out.
    int echoPending = 0;
    uint32_t echoSequence = 0;
    uint8_t echoBody[8] = {};
    int64_t echoSentMs = 0;
    int64_t nextEchoMs = 0;
    int echoMismatches = 0;

    // The users this client was told block it (MSG_BLOCKED_BY not yet undone).
    TOVTArray<TOVId> toldBlockedBy;
};
