/*
 * Shows the lobby's tables as a grid, one per cell, with a picture for each seated user and a
 * lock. Each row's item data is its TRVTable, which the grid owns from AddTable until
 * RemoveAllTables. Paint lets the base grid draw the cells, then goes over the visible rows and
 * has PaintTable place the pictures that SeatPicture picks for the current list mode.
 */
#include "trvtablegrid.h"

#include <new>

#include "qevpnxengine.h"
#include "tovcanvas.h"
#include "tovcanvasstate.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovstring.h"
#include "trvgamedata.h"
#include "trvlobbyuser.h"
#include "trvtable.h"

TRVTableGrid* TRVTableGrid::Create(TOVControl* parentControl, TOVCanvas* target, uint32_t id,
                                   const TOVPoint& position, const TOVPoint& extent, TOVFont* normal,
                                   TOVFont* selected, TOVFont* dimmed, QEVPNXEngine* source, int columnNum,
                                   int lineNum, int customColumnNum, int loop)
{
    return new (std::nothrow) TRVTableGrid(parentControl, target, id, position, extent, normal, selected, dimmed,
                                           source, columnNum, lineNum, customColumnNum, loop);
}

int TRVTableGrid::AddTable(int32_t tableId)
{
    TRVTable* table = TRVTable::Create(tableId);
    if (!table) return -1;
    // The label counts from 1, so table 0 reads "1". The row keeps the new table's reference,
    // which RemoveAllTables gives back.
    return Add(TOVString(static_cast<int>(tableId + 1), 1), nullptr, nullptr, nullptr, table);
}

TRVTable* TRVTableGrid::FindTableOfUser(const TRVLobbyUser* entry)
{
    if (!entry) return nullptr;
    // Searches by user id in each table rather than trusting the entry's tableIndex, so another
    // record with the same id works too.
    for (int row = 0; row < GetItemCount(); ++row) {
        auto* table = static_cast<TRVTable*>(GetItemData(row));
        if (table && table->FindUser(entry->id.word0, entry->id.word1)) return table;
    }
    return nullptr;
}

int TRVTableGrid::SetSeatLayout(int offset1X, int offset1Y, int offset2X, int offset2Y)
{
    seatOffset1 = TOVPoint(offset1X, offset1Y);
    seatOffset2 = TOVPoint(offset2X, offset2Y);
    return 0;
}

void TRVTableGrid::RemoveAllTables()
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (auto* table = static_cast<TRVTable*>(GetItemData(row))) table->Release();
    // The rows go last, because the tables are reached through them.
    Clear();
}

void TRVTableGrid::Free()
{
    RemoveAllTables();
    TRVLobbyGrid::Free();
}

TOVImage* TRVTableGrid::SeatPicture(const TRVLobbyUser& user) const
{
    switch (ListMode()) {
    case 1: return user.pictures[TRVLobbyUser::PICTURE_FLAG_SMALL];
    case 2: return user.pictures[TRVLobbyUser::PICTURE_DEVICE_SMALL];
    case 3: return user.pictures[TRVLobbyUser::PICTURE_LEVEL_SMALL];
    default: break;
    }
    // The variant indexes a pair of icon keys below, so other values must stop here.
    if (user.iconVariant != 0 && user.iconVariant != 1) return nullptr;
    const uint32_t* keys = SEAT_ICON_OTHER;
    // The own user is tested first and so never gets the blocked icon. Without game data everyone
    // gets the icon for others.
    if (gameData && user.id == gameData->identity.ownId) {
        keys = SEAT_ICON_OWN;
    } else if (gameData) {
        for (int i = 0; i < gameData->identity.blockList.GetSize(); ++i)
            if (gameData->identity.blockList[i] == user.id) keys = SEAT_ICON_BLOCKED;
    }
    return GetImageSource()->FindImage(keys[user.iconVariant]);
}

void TRVTableGrid::PaintTable(const TRVTable& table, const TOVPoint& centre)
{
    for (int i = 0; i < table.GetUserCount(); ++i) {
        const TRVLobbyUser& user = *table.GetUser(i);
        // The seat formula places seats 0..3 only; a seat from outside that range
        // shows no picture.
        const int64_t s = user.seat;
        TOVImage* picture = s >= 0 && s < TRVTable::SEATS ? SeatPicture(user) : nullptr;
        // A web picture that was not created, or an icon that was not found, leaves the seat
        // without a picture.
        if (!picture) continue;
        // Seat 0 left of the centre, 1 right, 2 above, 3 below.
        const int64_t w = picture->width, h = picture->height;
        // The factor is -1 for seat 0, 1 for seat 1 and 0 for seats 2 and 3, which stay centred.
        // With w 20 and an offset of 10, seat 0 starts at centre - 30 and seat 1 at centre + 10:
        // the offset is the gap from the centre to the near edge.
        const int64_t x = centre.x - w / 2 + (1 - s / 2) * (2 * s - 1) * (seatOffset2.x + w / 2);
        // Here seats 0 and 1 give 0, seat 2 gives -1 and seat 3 gives 1.
        const int64_t y = centre.y - h / 2 + (s / 2) * (2 * s - 5) * (seatOffset2.y + h / 2);
        picture->Draw(canvas, static_cast<int>(x), static_cast<int>(y), 0, nullptr);
    }
    // An empty table shows no lock, even with its flag set.
    if (!table.locked || table.GetUserCount() == 0) return;
    if (TOVImage* lock = GetImageSource()->FindImage(TABLE_LOCK_ICON))
        lock->Draw(canvas, centre.x + seatOffset2.x - 2, centre.y + seatOffset2.y - 2, 0, nullptr);
}

void TRVTableGrid::Paint()
{
    if (!visible || !canvas) return;
    // The digits are drawn one pixel closer together; the pad goes back to none after.
    TOVCanvasState state(canvas);
    TOVFont* font = canvas->GetFont();
    if (font) {
        // The reference keeps this font alive until its pad is reset below, whichever font the
        // canvas has by then.
        font->AddRef();
        font->SetPad(TOVPoint(-1, 0));
    }
    // The cells are drawn first, so that the seat pictures lie on top of them.
    TOVGrid::Paint();
    if (GetImageSource()) {
        const TOVPoint origin = ClientToCanvas(TOVPoint(0, 0));
        // From top index 6, three lines of two columns end at 6 + 6 - 1 = 11.
        const int last = GetTopIndex() + GetLineNum() * GetColumnNum() - 1;
        for (int i = GetTopIndex(); i <= last; ++i) {
            const auto* table = static_cast<const TRVTable*>(GetItemData(i));
            if (!table) continue;
            const TOVPoint cell = GetViewPos(i);
            PaintTable(*table, TOVPoint(origin.x + cell.x + seatOffset1.x, origin.y + cell.y + seatOffset1.y));
        }
    }
    if (font) {
        font->SetPad(TOVPoint(0, 0));
        font->Release();
    }
}
