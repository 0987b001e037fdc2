/*
 * Keeps one counted reference to the engine that supplies icons: it is taken at construction,
 * swapped by the setter and given back when the grid is freed.
 */
#include "trvlobbygrid.h"

#include "qevpnxengine.h"
#include "trvgamedata.h"

TRVLobbyGrid::TRVLobbyGrid(TOVControl* parentControl, TOVCanvas* target, uint32_t id, const TOVPoint& position,
                           const TOVPoint& extent, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                           QEVPNXEngine* source, int columnNum, int lineNum, int customColumnNum, int loop)
    : TOVGrid(parentControl, target, id, position, extent, normal, selected, dimmed, columnNum, lineNum,
              customColumnNum, loop)
{
    SetImageSource(source);
}

int TRVLobbyGrid::SetImageSource(QEVPNXEngine* source)
{
    // The new source is taken first, so setting the one held keeps it alive.
    if (source) source->AddRef();
    if (imageSource) imageSource->Release();
    imageSource = source;
    return 0;
}

void TRVLobbyGrid::Free()
{
    // Setting null releases the held reference and clears the pointer, so a second call has
    // nothing left to release.
    SetImageSource(nullptr);
    TOVGrid::Free();
}

int TRVLobbyGrid::ListMode() const { return gameData ? gameData->handOff.userListMode : 0; }
