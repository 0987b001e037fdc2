#pragma once
#include <cstdint>

#include "tovgrid.h"

class QEVPNXEngine;
class TRVGameData;

// What the lobby's two lists share on top of the grid: the UI engine their icons come
// from (one reference held), the game data they draw by, and the selection the lobby
// saw in its last update. Hidden in the module, as are the lists.
class TRVLobbyGrid : public TOVGrid {
public:
    // Releases the old source and keeps the new one with a reference. 0.
    int SetImageSource(QEVPNXEngine* source);
    QEVPNXEngine* GetImageSource() const { return imageSource; }

    TRVGameData* gameData = nullptr;  // set by the lobby right after creation
    int32_t lastSelected = -1;        // -1: the next lobby update counts a change

protected:
    // The grid's constructor with every argument but the image source, which is kept.
    TRVLobbyGrid(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos, const TOVPoint& size,
                 TOVFont* normal, TOVFont* selected, TOVFont* dimmed, QEVPNXEngine* source, int columnNum,
                 int lineNum, int customColumnNum, int loopType);
    ~TRVLobbyGrid() override = default;
    // Drops the image source, then the grid's part.
    void Free() override;
    // The user-list mode of the game data (0 without it).
    int ListMode() const;

private:
    QEVPNXEngine* imageSource = nullptr;
};
