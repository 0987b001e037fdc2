#pragma once
#include <cstdint>

#include "trvplayer.h"

// The local and the remote seat: a seat with a display state that keeps a copy of
// the last hub message it was given (the play screen never registers a seat on the
// hub, so in play it keeps nothing).
class TRVHubPlayer : public TRVPlayer {
public:
    static inline constexpr int MESSAGE_CAPACITY = 200;

    // Releases the five cards and the spare card.
    void Free() override { ReleaseCards(true); }
    int SetState(int state) override
    {
        displayState = state;
        return 0;
    }
    // Keeps the body of a message whose low 28 id bits are 0: min(length, 200) bytes
    // and that number as its length; nothing for a negative length. 0 for every message.
    int OnHubMessage(uint32_t msgId, const void* body, int length) override;
    int GetMessageLength() const { return messageLength; }
    const uint8_t* GetMessage() const { return message; }

protected:
    TRVHubPlayer(TRVGameData* data, TRVGameMsgListener* listener, int seatKind) : TRVPlayer(data, listener, seatKind) {}

private:
    int32_t messageLength = 0;
    uint8_t message[MESSAGE_CAPACITY] = {};
};
