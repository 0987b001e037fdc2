#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovobject.h"
#include "tovstring.h"
#include "trvlobbymsgids.h"

class TOVImage;
class TRVGameData;

// The lobby's record of one user in the room. Shared by its row of the user list and
// by the table it sits at, each holding one reference (the lobby one more for the own
// entry). The message handling fills the public fields directly.
class TRVLobbyUser : public TOVObject {
public:
    // The six pictures: full size and small, fetched from the three addresses.
    static constexpr int PICTURE_FLAG = 0;
    static constexpr int PICTURE_DEVICE = 1;
    static constexpr int PICTURE_FLAG_SMALL = 2;
    static constexpr int PICTURE_DEVICE_SMALL = 3;
    static constexpr int PICTURE_LEVEL = 4;
    static constexpr int PICTURE_LEVEL_SMALL = 5;
    static constexpr int PICTURE_COUNT = 6;

    // A new record: the name, or "?" when it is empty; 0 without memory.
    static TRVLobbyUser* Create(uint32_t idLow, uint32_t idHigh, const TOVString& name);

    // Starts loading every picture that does not exist yet from its address, through
    // the game data's engine and transfer service. A picture that exists is kept,
    // even when its address has changed since.
    void LoadImages();
    // The picture by PICTURE_ index (none outside), borrowed.
    TOVImage* GetPicture(int which) const;

    TOVId id;
    TOVString name;
    int32_t iconVariant = 1;
    int32_t infoValue = 0;
    int32_t shownValue = 0;
    int32_t tableIndex = -1;
    int32_t ownEntry = -1;  // 0 for the own user's entry
    int32_t statistics[USER_STATISTICS] = {};  // in the order the messages carry them
    int32_t detailsNeeded = 1;
    int32_t status = USER_STATUS_IDLE;
    int32_t level = 0;
    int32_t blocked = 0;
    int32_t seat = 0;  // 0..3 at a table, -1 after standing up
    int32_t tableOwner = 0;
    TOVString photoName;
    TOVString text = u"?";
    TOVString flagUrl;
    TOVString deviceUrl;
    TOVString levelUrl;
    TOVImage* pictures[PICTURE_COUNT] = {};  // one reference each
    TRVGameData* gameData = nullptr;

protected:
    TRVLobbyUser(uint32_t idLow, uint32_t idHigh, const TOVString& userName);
    ~TRVLobbyUser() override = default;
    void Free() override {}
    // Releases the pictures, then deletes the record.
    void Releasei() override;
};
