#pragma once
#include "trvhubplayer.h"

// Seats 1 to 3, the other users.
class TRVRemotePlayer : public TRVHubPlayer {
public:
    // The font is not kept. Null when allocation fails.
    static TRVRemotePlayer* Create(TRVGameMsgListener* listener, TOVFont* font, TRVGameData* data);

private:
    TRVRemotePlayer(TRVGameData* data, TRVGameMsgListener* listener) : TRVHubPlayer(data, listener, SEAT_KIND_REMOTE) {}
};
