#pragma once
#include <cstdint>

#include "tovobject.h"
#include "tovtarray.h"

class TRVLobbyUser;

// The lobby's record of one game table: status (1 empty, 2 waiting, 3 game
// running), the users seated at it (one reference each) and its lock.
class TRVTable : public TOVObject {
public:
    static TRVTable* Create(int id);

    void Free() override { RemoveAllUsers(); }
    void Releasei() override { delete this; }

    TRVLobbyUser* FindUser(uint32_t low, uint32_t high);
    int AddUser(TRVLobbyUser* entry);
    int RemoveUser(TRVLobbyUser* entry);
    void RemoveAllUsers();
    int FindFreeSeat();

    int32_t id = 0;
    int32_t status = 1;
    TOVTArray<TRVLobbyUser*> users;
    int32_t locked = 0;

protected:
    TRVTable() = default;
    ~TRVTable() override = default;
};
