#pragma once
#include <cstdint>

#include "tovpoint.h"
#include "trvlobbygrid.h"

class TRVLobbyUser;
class TRVTable;

// Icon keys of the table list's seats in list mode 0 (by icon variant 0 and 1), and
// of the lock of a locked table.
inline constexpr uint32_t SEAT_ICON_OWN[2] = {0xA1BF05FF, 0x0E480BC6};
inline constexpr uint32_t SEAT_ICON_BLOCKED[2] = {0x8217EEAF, 0x8217EEAF};
inline constexpr uint32_t SEAT_ICON_OTHER[2] = {0xF27E2E56, 0xFE8BAEF2};
inline constexpr uint32_t TABLE_LOCK_ICON = 0x8BE3C943;

// The lobby's table list: one row per table, its number as the text and the TRVTable
// as the item data; each table's four seats are drawn round its number with an icon
// or a picture of the user sitting there. Rows are never reordered or removed while
// the lobby lives, so a table is found as the item data of the row of its id.
class TRVTableGrid : public TRVLobbyGrid {
public:
    // 0 without memory.
    static TRVTableGrid* Create(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos,
                                const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                QEVPNXEngine* source, int columnNum, int lineNum, int customColumnNum,
                                int loopType);

    // A new table of that id in a new row (its text the id + 1); the row index, or -1.
    int AddTable(int32_t tableId);
    // The first table holding an entry with the entry's id, or 0.
    TRVTable* FindTableOfUser(const TRVLobbyUser* entry);
    // The centre of the seat cross in a cell, and the gap from it to each seat picture. 0.
    int SetSeatLayout(int offset1X, int offset1Y, int offset2X, int offset2Y);
    // Releases every row's table and removes the rows.
    void RemoveAllTables();

    void Paint() override;

    int32_t seatChoice = 0;  // nothing sets it: seat-choice mode is never active

protected:
    using TRVLobbyGrid::TRVLobbyGrid;
    ~TRVTableGrid() override = default;
    void Free() override;
    void Releasei() override { delete this; }

private:
    // The picture a seated user shows, by list mode; 0 for none.
    TOVImage* SeatPicture(const TRVLobbyUser& user) const;
    void PaintTable(const TRVTable& table, const TOVPoint& centre);

    TOVPoint seatOffset1;
    TOVPoint seatOffset2;
};
