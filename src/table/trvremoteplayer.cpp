/*
 * Creates a remote player with a non-throwing new and passes it through Checked.
 */
#include "trvremoteplayer.h"

#include <new>

TRVRemotePlayer* TRVRemotePlayer::Create(TRVGameMsgListener* listener, TOVFont* font, TRVGameData* data)
{
    (void)font;
    return static_cast<TRVRemotePlayer*>(Checked(new (std::nothrow) TRVRemotePlayer(data, listener)));
}
