#include "trvtable.h"

#include <new>

#include "trvlobbyuser.h"

TRVTable* TRVTable::Create(int id)
{
    TRVTable* table = new (std::nothrow) TRVTable();
    if (table) table->id = id;
    return table;
}

TRVLobbyUser* TRVTable::FindUser(uint32_t low, uint32_t high)
{
    for (int i = 0; i < users.GetSize(); ++i)
        if (users[i]->id == TOVId(low, high)) return users[i];
    return nullptr;
}

int TRVTable::AddUser(TRVLobbyUser* entry)
{
    if (!entry) return 0;
    if (!FindUser(entry->id.word0, entry->id.word1)) {
        users[users.Add(1)] = entry;
        entry->tableIndex = id;
        entry->AddRef();
    }
    if (status == 1) status = 2;
    return 0;
}

int TRVTable::RemoveUser(TRVLobbyUser* entry)
{
    if (!entry) return 0;
    for (int i = 0; i < users.GetSize(); ++i) {
        if (users[i]->id != entry->id) continue;
        TRVLobbyUser* seated = users[i];
        users.RemoveAt(i, 1);
        seated->tableIndex = -1;
        seated->Release();
        return 0;
    }
    if (users.GetSize() == 0) status = 1;
    return 0;
}

void TRVTable::RemoveAllUsers()
{
    while (users.GetSize() > 0) {
        TRVLobbyUser* seated = users[users.GetSize() - 1];
        users.RemoveAt(users.GetSize() - 1, 1);
        seated->tableIndex = -1;
        seated->Release();
    }
    status = 1;
}

int TRVTable::FindFreeSeat()
{
    for (int seat = 0; seat < 4; ++seat) {
        int taken = 0;
        for (int i = 0; i < users.GetSize(); ++i) taken |= users[i]->seat == seat;
        if (!taken) return seat;
    }
    return -1;
}
