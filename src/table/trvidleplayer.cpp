/*
 * Builds the idle seat through Checked, with the font parameter left unused.
 */
#include "trvidleplayer.h"

#include <new>

TRVIdlePlayer* TRVIdlePlayer::Create(TRVGameMsgListener* listener, TOVFont* font, TRVGameData* data)
{
    (void)font;
    return static_cast<TRVIdlePlayer*>(Checked(new (std::nothrow) TRVIdlePlayer(data, listener)));
}
