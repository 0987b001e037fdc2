#include "trvtablegrid.h"

#include <new>

#include "qevpnxengine.h"
#include "trvlobbyuser.h"
#include "trvtable.h"

TRVTableGrid* TRVTableGrid::Create(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos,
                                   const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                   QEVPNXEngine* source, int columnNum, int lineNum, int customColumnNum,
                                   int loopType)
{
    TRVTableGrid* grid = new (std::nothrow)
        TRVTableGrid(parent, canvas, id, pos, size, normal, selected, dimmed, columnNum, lineNum, customColumnNum, loopType);
    if (grid) grid->SetImageSource(source);
    return grid;
}

int TRVTableGrid::AddTable(int id)
{
    TRVTable* table = TRVTable::Create(id);
    if (!table) return -1;
    return Add(TOVString::Format(u"%d", id + 1), nullptr, nullptr, nullptr, table);
}

TRVTable* TRVTableGrid::GetTable(int row) { return static_cast<TRVTable*>(GetItemData(row)); }

TRVTable* TRVTableGrid::FindTableOfUser(TRVLobbyUser* entry)
{
    if (!entry) return nullptr;
    for (int row = 0; row < GetItemCount(); ++row) {
        TRVTable* table = GetTable(row);
        if (table && table->FindUser(entry->id.word0, entry->id.word1)) return table;
    }
    return nullptr;
}

int TRVTableGrid::SetSeatLayout(int x1, int y1, int x2, int y2)
{
    seatOffset1[0] = x1;
    seatOffset1[1] = y1;
    seatOffset2[0] = x2;
    seatOffset2[1] = y2;
    return 0;
}

int TRVTableGrid::SetImageSource(QEVPNXEngine* source)
{
    if (source) source->AddRef();
    if (imageSource) imageSource->Release();
    imageSource = source;
    return 0;
}

void TRVTableGrid::RemoveAllTables()
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (TRVTable* table = GetTable(row)) table->Release();
    Clear();
}

void TRVTableGrid::Free()
{
    RemoveAllTables();
    SetImageSource(nullptr);
    TOVGrid::Free();
}
