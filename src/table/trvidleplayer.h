#pragma once
#include <cstdint>

#include "trvplayer.h"

// A seat that does nothing; the table never makes one.
class TRVIdlePlayer : public TRVPlayer {
public:
    // The font is not kept. Null when allocation fails.
    static TRVIdlePlayer* Create(TRVGameMsgListener* listener, TOVFont* font, TRVGameData* data);

    // Releases the five cards; the spare card goes with the seat.
    void Free() override { ReleaseCards(false); }
    int SetState(int state) override
    {
        displayState = state;
        return 0;
    }
    int OnHubMessage(uint32_t msgId, const void* body, int length) override
    {
        (void)msgId;
        (void)body;
        (void)length;
        return 0;
    }

private:
    TRVIdlePlayer(TRVGameData* data, TRVGameMsgListener* listener) : TRVPlayer(data, listener, SEAT_KIND_IDLE) {}
};
