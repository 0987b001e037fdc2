#include "trvusergrid.h"

#include <new>

#include "qevpnxengine.h"
#include "trvgamedata.h"
#include "trvlobbyuser.h"

TRVUserGrid* TRVUserGrid::Create(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos,
                                 const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                 QEVPNXEngine* source, int columnNum, int lineNum, int customColumnNum, int loopType)
{
    TRVUserGrid* grid = new (std::nothrow)
        TRVUserGrid(parent, canvas, id, pos, size, normal, selected, dimmed, columnNum, lineNum, customColumnNum, loopType);
    if (grid) grid->SetImageSource(source);
    return grid;
}

int TRVUserGrid::AddUser(uint32_t low, uint32_t high, const TOVString& name)
{
    TRVLobbyUser* user = TRVLobbyUser::Create(low, high, name);
    if (!user) return -1;
    user->gameData = gameData;
    int row = Add(TOVString(u"    ") + user->name, nullptr, nullptr, nullptr, user);
    if (row < 0) user->Release();
    return row;
}

TRVLobbyUser* TRVUserGrid::GetRowUser(int row) { return static_cast<TRVLobbyUser*>(GetItemData(row)); }

int TRVUserGrid::FindUser(uint32_t low, uint32_t high)
{
    for (int row = 0; row < GetItemCount(); ++row) {
        TRVLobbyUser* user = GetRowUser(row);
        if (user && user->id == TOVId(low, high)) return row;
    }
    return -1;
}

TRVLobbyUser* TRVUserGrid::GetUser(uint32_t low, uint32_t high) { return GetRowUser(FindUser(low, high)); }

int TRVUserGrid::RemoveUser(uint32_t low, uint32_t high)
{
    int row = FindUser(low, high);
    if (row < 0) return 0;
    TRVLobbyUser* user = GetRowUser(row);
    Remove(row);
    if (user) user->Release();
    return 0;
}

void TRVUserGrid::Clear()
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (TRVLobbyUser* user = GetRowUser(row)) user->Release();
    TOVGrid::Clear();
}

void TRVUserGrid::SortUsers(TRVGameData* data)
{
    if (!data) return;
    const TOVId own = data->identity.ownId;
    int front = 0;
    // Three passes: the own user, seated users, idle users; the rest keep their order.
    for (int pass = 0; pass < 3; ++pass) {
        for (int row = front; row < GetItemCount(); ++row) {
            TRVLobbyUser* user = GetRowUser(row);
            if (!user) continue;
            bool isOwn = user->id == own;
            bool take = pass == 0 ? isOwn : !isOwn && user->status == (pass == 1 ? 1 : 0);
            if (!take) continue;
            if (row != front) {
                TOVString text;
                GetItemText(row, text);
                Remove(row);
                InsertItem(front, text, nullptr, nullptr, nullptr, user);
            }
            ++front;
        }
    }
}

int TRVUserGrid::SetImageSource(QEVPNXEngine* source)
{
    if (source) source->AddRef();
    if (imageSource) imageSource->Release();
    imageSource = source;
    return 0;
}

void TRVUserGrid::Free()
{
    Clear();
    SetImageSource(nullptr);
    TOVGrid::Free();
}
