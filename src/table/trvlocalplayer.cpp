/*
 * Turns key-down messages into listener commands, with one held flag per key to drop repeats.
 */
#include "trvlocalplayer.h"

#include <new>

#include "tovuicodes.h"
#include "trvgamemsglistener.h"
#include "trvpktids.h"

namespace {

// The command of each logical key 1..7; 0: the key posts nothing.
const uint32_t KEY_COMMANDS[8] = {0, PKT_SEAT_KEY_SELECT, 0, 0, PKT_SEAT_KEY_UP, PKT_SEAT_KEY_DOWN,
                                  PKT_SEAT_KEY_LEFT, PKT_SEAT_KEY_RIGHT};

}  // namespace

TRVLocalPlayer* TRVLocalPlayer::Create(TRVGameMsgListener* listener, TOVFont* font, TRVGameData* data)
{
    (void)font;
    return static_cast<TRVLocalPlayer*>(Checked(new (std::nothrow) TRVLocalPlayer(data, listener)));
}

int TRVLocalPlayer::HandleMsg(uint32_t msg, uint32_t param)
{
    // param indexes KEY_COMMANDS and param - 1 indexes keyHeld, so this range check must come
    // before both.
    if (param < 1 || param > KEY_COUNT) return 0;
    int32_t& held = keyHeld[param - 1];
    if (msg == UIMSG_KEYUP) {
        held = 0;
    } else if (msg == UIMSG_KEYDOWN && KEY_COMMANDS[param] != 0 && !held) {
        if (ownerListener) ownerListener->OnGameMessage(KEY_COMMANDS[param], nullptr, 0);
        // The key counts as held even with no listener, so one attached during the press gets
        // nothing until a release.
        held = 1;
    }
    return 0;
}
