#pragma once
#include <cstdint>

#include "tovstring.h"

class TOVIniFile;
class TRVGameData;

// Where the lobby places its lists, their arrows, the selection halo, the
// notice panel and the page viewer, read once from "Lobby.ini". Every field
// holds the number its key gives, or the key's default; values are kept as
// given, so users that divide by one of them check it for 0 themselves.
// A plain record, deleted by its owner.
class TRVLobbyLayout {
public:
    static constexpr const char16_t* FILE_NAME = u"Lobby.ini";

    // The up and down arrows of a list and their backgrounds.
    struct Arrows {
        int32_t upX, upY, downX, downY;
        int32_t upBgX, upBgY, downBgX, downBgY;
    };
    struct TableList {
        int32_t x, y, width, height;
        int32_t row;     // tables side by side in one list row
        int32_t column;  // tables per scroll step
        int32_t lineHeight;
        int32_t tableCount;
        int32_t seatOffset1X, seatOffset1Y;  // centre of the seat cross within a cell
        int32_t seatOffset2X, seatOffset2Y;  // gap from that centre to each seat picture
        Arrows arrows;
        int32_t haloX, haloY;  // the selection halo's offset from its cell
    };
    struct UserList {
        int32_t x, y, column, width, height, lineHeight;
        Arrows arrows;
    };
    struct InfoArea {
        int32_t x, y, width, height, lineHeight;
        int32_t keptLines;   // most notice lines kept
        int32_t shownLines;  // notice lines shown at once
        int32_t buttonWidth, buttonHeight, button1X, button1Y, button2X, button2Y;
    };
    struct Menu {
        int32_t x, y, width, height, lineHeight;
    };
    struct Area {
        int32_t x, y, width, height;
    };

    // A new record holding every default; nothing is read yet. 0 without memory.
    static TRVLobbyLayout* Create(TRVGameData* gameData);

    // Reads every section from the ini file at path (the resource folder's
    // "Lobby.ini"). A missing or unreadable file, or a key it lacks, gives the default.
    void Load(const TOVString& path);

    // Each fills one section from ini; a null ini gives the section's defaults.
    void LoadTableList(const TOVIniFile* ini);
    void LoadUserList(const TOVIniFile* ini);
    void LoadInfoArea(const TOVIniFile* ini);
    void LoadCommandMenu(const TOVIniFile* ini);
    void LoadSubMenu(const TOVIniFile* ini);
    void LoadQtlArea(const TOVIniFile* ini);

    TRVGameData* gameData;  // not owned; the resource folder comes from it
    TableList tableList;
    UserList userList;
    InfoArea infoArea;
    Menu commandMenu;
    Menu subMenu;
    Area qtlArea;  // the page viewer

private:
    explicit TRVLobbyLayout(TRVGameData* data);
};
