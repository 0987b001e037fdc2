#pragma once
#include <cstdint>

#include "tovstring.h"
#include "trvlobbygrid.h"

class TOVImage;
class TRVLobbyUser;

// Icon keys of the user list in list mode 0: a blocked user's, then by status (idle,
// seated, playing), icon variant (0, 1) and whether the user is a contact.
inline constexpr uint32_t USER_ICON_BLOCKED = 0xFCDF798C;
inline constexpr uint32_t USER_ICONS[3][2][2] = {
    {{0x1F281722, 0xA6FA9D0C}, {0x59248C6A, 0xF9148AFF}},
    {{0xE3C9B665, 0x3DE4A8AE}, {0x0420B06D, 0x4BEE5522}},
    {{0xBD8E846A, 0x3A8B8455}, {0x9EC64433, 0x081D828A}},
};
// Image numbers of the status shown over the pictures of list modes 1 to 3.
inline constexpr int USER_IMAGE_SEATED = 187;
inline constexpr int USER_IMAGE_PLAYING = 186;

// The lobby's user list: one row per user, a TRVLobbyUser as the item data (one
// reference held), drawn with a status icon or a picture in front of the name. Rows
// move only in SortUsers: own user, seated users, idle users, the rest.
class TRVUserGrid : public TRVLobbyGrid {
public:
    // 0 without memory.
    static TRVUserGrid* Create(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos,
                               const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                               QEVPNXEngine* source, int columnNum, int lineNum, int customColumnNum,
                               int loopType);

    // A new record with the list's game data in a new row; the row index, or -1.
    int AddUser(uint32_t idLow, uint32_t idHigh, const TOVString& name);
    // The row of the user, or -1.
    int FindUser(uint32_t idLow, uint32_t idHigh);
    // The record of the user, or 0.
    TRVLobbyUser* GetUser(uint32_t idLow, uint32_t idHigh);
    // Releases the user's record and removes its row; nothing for a user not listed. 0.
    int RemoveUser(uint32_t idLow, uint32_t idHigh);
    // Releases every record and removes every row.
    void Clear();
    // Moves the rows (text, images, record and dimmed flag together) into the order:
    // the own user, seated users, idle users, the rest, each group in its old order.
    // The selected index stays where it was.
    void SortUsers(TRVGameData* data);

    // Row texts. A listed user: four blanks and the name.
    static TOVString ListedText(const TOVString& name);
    // With the user's details: five blanks and the name, cut with "..." when it is
    // wider than the list width less 18 pixels in font 1 of the game data.
    TOVString DetailsText(const TOVString& name, int listWidth) const;
    // A name of more than nine characters as its first seven and "..." (the one-user
    // message's row text and the notice lines).
    static TOVString ShortName(const TOVString& name);

    void Paint() override;

protected:
    using TRVLobbyGrid::TRVLobbyGrid;
    ~TRVUserGrid() override = default;
    void Free() override;
    void Releasei() override { delete this; }

private:
    // The icon a user shows by list mode, status, variant, contact and blocked flag; 0 for none.
    TOVImage* Icon(const TRVLobbyUser& user) const;
    // The three images of a row, each read through the grid's own rule.
    void GetRowImages(int row, TOVImage* images[3]);
};
