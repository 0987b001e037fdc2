#pragma once
#include <cstdint>

#include "tovgrid.h"

class QEVPNXEngine;
class TRVGameData;
class TRVLobbyUser;
class TRVTable;

// The lobby's table list: one row per table, its item data the TRVTable.
class TRVTableGrid : public TOVGrid {
public:
    static TRVTableGrid* Create(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos,
                                const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                QEVPNXEngine* source, int columnNum, int lineNum, int customColumnNum,
                                int loopType);

    int AddTable(int id);
    TRVTable* GetTable(int row);
    TRVTable* FindTableOfUser(TRVLobbyUser* entry);
    int SetSeatLayout(int x1, int y1, int x2, int y2);
    int SetImageSource(QEVPNXEngine* source);
    void RemoveAllTables();

    void Free() override;
    void Releasei() override { delete this; }

    int32_t seatChoice = 0;
    int32_t lastSelected = 0;
    TRVGameData* gameData = nullptr;
    int32_t seatOffset1[2] = {};
    int32_t seatOffset2[2] = {};

protected:
    using TOVGrid::TOVGrid;
    ~TRVTableGrid() override = default;

private:
    QEVPNXEngine* imageSource = nullptr;  // one reference
};
