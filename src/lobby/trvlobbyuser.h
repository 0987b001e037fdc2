#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovobject.h"
#include "tovstring.h"

class TOVImage;
class TRVGameData;

// The lobby's record of one user of the room, shared by the user list and the
// table the user sits at; reference counted.
class TRVLobbyUser : public TOVObject {
public:
    static TRVLobbyUser* Create(uint32_t low, uint32_t high, const TOVString& name);

    void Free() override {}
    void Releasei() override;

    // Starts the loads of the pictures that do not exist yet.
    void LoadImages();

    TOVId id;
    TOVString name;
    int32_t iconVariant = 1;
    int32_t infoValue = 0;
    int32_t shownValue = 0;
    int32_t tableIndex = -1;
    int32_t ownEntry = -1;  // 0 for the own user's entry
    int32_t statistics[8] = {};
    int32_t detailsNeeded = 1;
    int32_t status = 0;
    int32_t level = 0;
    int32_t blocked = 0;
    int32_t seat = 0;
    int32_t tableOwner = 0;
    TOVString photoName;
    TOVString text;
    TOVString flagUrl, deviceUrl, levelUrl;
    TOVImage* pictures[6] = {};
    TRVGameData* gameData = nullptr;

protected:
    TRVLobbyUser() = default;
    ~TRVLobbyUser() override = default;
};
