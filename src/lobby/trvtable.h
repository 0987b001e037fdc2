#pragma once
#include <cstdint>

#include "tovobject.h"
#include "tovtarray.h"

class TRVLobbyUser;

// Table status.
inline constexpr int32_t TABLE_STATUS_EMPTY = 1;
inline constexpr int32_t TABLE_STATUS_WAITING = 2;  // users seated, no game
inline constexpr int32_t TABLE_STATUS_PLAYING = 3;

// The lobby's record of one game table: its id (the row of the table list), status,
// seated users in the order they came, and the password lock. The table holds one
// reference on each seated entry and keeps the entry's table index in step.
class TRVTable : public TOVObject {
public:
    static constexpr int SEATS = 4;

    // A new empty, unlocked table; 0 without memory.
    static TRVTable* Create(int32_t tableId);

    // The seated entry with that id, or 0.
    TRVLobbyUser* FindUser(uint32_t idLow, uint32_t idHigh) const;
    // Seats the entry unless it is null, already seated here, or the table holds
    // SEATS users already; an empty table then counts as waiting. 0.
    int AddUser(TRVLobbyUser* entry);
    // Removes the first seated entry with the entry's id. When none has it and the
    // table is empty, the status becomes empty; removing the last user leaves the
    // status to the caller. 0.
    int RemoveUser(TRVLobbyUser* entry);
    // Removes every user; the table is empty.
    void RemoveAllUsers();
    // The lowest seat 0..3 no seated user takes, or -1 when all four are taken.
    int FindFreeSeat() const;

    int GetUserCount() const { return users.GetSize(); }
    TRVLobbyUser* GetUser(int index) const { return users[index]; }

    int32_t id;
    int32_t status = TABLE_STATUS_EMPTY;
    int32_t locked = 0;

protected:
    explicit TRVTable(int32_t tableId) : id(tableId) {}
    ~TRVTable() override = default;
    // Removes all users (at the last release).
    void Free() override;
    void Releasei() override { delete this; }

private:
    // Unseats the entry at index: table index -1, reference released.
    void RemoveAt(int index);

    TOVTArray<TRVLobbyUser*> users;
};
