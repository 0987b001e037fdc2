#pragma once
#include <cstdint>

#include "tovgrid.h"

class QEVPNXEngine;
class TRVGameData;
class TRVLobbyUser;

// The lobby's user list: one row per user, its item data the TRVLobbyUser (one
// reference each), kept in the order own user, seated, idle, the rest.
class TRVUserGrid : public TOVGrid {
public:
    static TRVUserGrid* Create(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos,
                               const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                               QEVPNXEngine* source, int columnNum, int lineNum, int customColumnNum, int loopType);

    int AddUser(uint32_t low, uint32_t high, const TOVString& name);
    int FindUser(uint32_t low, uint32_t high);
    TRVLobbyUser* GetUser(uint32_t low, uint32_t high);
    TRVLobbyUser* GetRowUser(int row);
    int RemoveUser(uint32_t low, uint32_t high);
    void Clear();
    void SortUsers(TRVGameData* data);
    int SetImageSource(QEVPNXEngine* source);

    void Free() override;
    void Releasei() override { delete this; }

    TRVGameData* gameData = nullptr;
    int32_t lastSelected = -1;

protected:
    using TOVGrid::TOVGrid;
    ~TRVUserGrid() override = default;

private:
    QEVPNXEngine* imageSource = nullptr;  // one reference
};
