/*
 * Keeps the list of users seated at one lobby table. The list changes only in AddUser and
 * RemoveAt, which also update the entry's tableIndex and its reference count, so the three stay in
 * step. Users are matched by id, not by pointer.
 */
#include "trvtable.h"

#include <new>

#include "trvlobbyuser.h"

TRVTable* TRVTable::Create(int32_t tableId) { return new (std::nothrow) TRVTable(tableId); }

TRVLobbyUser* TRVTable::FindUser(uint32_t idLow, uint32_t idHigh) const
{
    const TOVId wanted(idLow, idHigh);
    for (int i = 0; i < users.GetSize(); ++i)
        if (users[i]->id == wanted) return users[i];
    return nullptr;
}

int TRVTable::AddUser(TRVLobbyUser* entry)
{
    if (!entry) return 0;
    // Counts come from the server: a fifth user is refused, as the seats and the
    // detail card have room for four.
    if (!FindUser(entry->id.word0, entry->id.word1) && users.GetSize() < SEATS) {
        int index = users.Add(1);
        if (index >= 0) {
            users[index] = entry;
            entry->AddRef();
            entry->tableIndex = id;
        }
    }
    // Only an empty table changes status, so a table in play stays in play when a user is added.
    if (status == TABLE_STATUS_EMPTY) status = TABLE_STATUS_WAITING;
    return 0;
}

void TRVTable::RemoveAt(int index)
{
    TRVLobbyUser* entry = users[index];
    users.RemoveAt(index, 1);
    // The index is reset before Release, as the table's reference may be the last one and the
    // entry gone afterwards.
    entry->tableIndex = -1;
    entry->Release();
}

int TRVTable::RemoveUser(TRVLobbyUser* entry)
{
    if (!entry) return 0;
    for (int i = 0; i < users.GetSize(); ++i) {
        if (users[i]->id == entry->id) {
            // Removes the record held in the list, which need not be the object passed in.
            RemoveAt(i);
            return 0;
        }
    }
    if (users.GetSize() == 0) status = TABLE_STATUS_EMPTY;
    return 0;
}

void TRVTable::RemoveAllUsers()
{
    while (users.GetSize() > 0) RemoveAt(users.GetSize() - 1);
    status = TABLE_STATUS_EMPTY;
}

int TRVTable::FindFreeSeat() const
{
    bool taken[SEATS] = {};
    // Seats come from the network: one outside 0..3 takes none of the four.
    for (int i = 0; i < users.GetSize(); ++i)
        if (users[i]->seat >= 0 && users[i]->seat < SEATS) taken[users[i]->seat] = true;
    // With users at seats 0, 2 and -1, the result is 1.
    for (int seat = 0; seat < SEATS; ++seat)
        if (!taken[seat]) return seat;
    return -1;
}

void TRVTable::Free() { RemoveAllUsers(); }
