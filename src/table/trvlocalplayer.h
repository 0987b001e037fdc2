#pragma once
#include <cstdint>

#include "trvhubplayer.h"

// Seat 0, the own user. Its key commands go to the owner listener: a key press posts
// its command once, and again only after the key has been released.
class TRVLocalPlayer : public TRVHubPlayer {
public:
    // The font is not kept. Null when allocation fails.
    static TRVLocalPlayer* Create(TRVGameMsgListener* listener, TOVFont* font, TRVGameData* data);

    // UIMSG_KEYDOWN of UIKEY_SELECT, UP, DOWN, LEFT or RIGHT posts PKT_SEAT_KEY_ of the
    // key (no body) unless the key is held; UIMSG_KEYUP of keys 1..7 releases it. 0.
    int HandleMsg(uint32_t msg, uint32_t param) override;

private:
    static inline constexpr int KEY_COUNT = 7;  // logical keys 1..7

    TRVLocalPlayer(TRVGameData* data, TRVGameMsgListener* listener) : TRVHubPlayer(data, listener, SEAT_KIND_LOCAL) {}

    int32_t keyHeld[KEY_COUNT] = {};
};
