#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "tovstrings.h"
#include "tovtarray.h"
#include "trvstatuspanel.h"

class TOVCanvas;
class TOVContactList;
class TOVEngine;
class TOVFont;
class TOVHub;
class TOVImgManager;
class TOVPluginManager;
class TOVTransfer;
class TRVHubEventListener;
class TRVHubMsgHandler;
class TRVMsgBuffer;
class TRVPopup;
struct TOVLaunchBlock;

// The page paths, relative to the resource folder.
inline constexpr int32_t PAGE_CHAT_LOG = 0;
inline constexpr int32_t PAGE_HELP = 1;
inline constexpr int32_t PAGE_PLAY_HELP = 2;
inline constexpr int32_t PAGE_ABOUT = 3;
inline constexpr int32_t PAGE_PLAY_RANK = 4;
inline constexpr int32_t PAGE_PLAY_AGAIN = 5;
inline constexpr int32_t PAGE_LOBBY_RANK = 6;
inline constexpr int32_t PAGE_LOADING = 7;
inline constexpr int32_t PAGE_COUNT = 8;

// The shared fonts: 0..4 from "1.BFT" in their colours, 5 the status panel's
// date ("1.BFT"), 6 its clock ("3.BFT").
inline constexpr int32_t FONT_STATUS_DATE = 5;
inline constexpr int32_t FONT_STATUS_TIME = 6;
inline constexpr int32_t FONT_COUNT = 7;

// The automatic-play parameters of the save file's "Bot" section, in record order.
inline constexpr int32_t VAR_ROOM_MIN_1WAITING_TABLE = 0;
inline constexpr int32_t VAR_ROOM_MAX_1WAITING_TABLE = 1;
inline constexpr int32_t VAR_ROOM_MIN_2WAITING_TABLE = 2;
inline constexpr int32_t VAR_ROOM_MAX_2WAITING_TABLE = 3;
inline constexpr int32_t VAR_ROOM_MIN_3WAITING_TABLE = 4;
inline constexpr int32_t VAR_ROOM_MAX_3WAITING_TABLE = 5;
inline constexpr int32_t VAR_ROOM_MIN_WAITING_TABLE_PERCENT_CREATE_NEW_TABLE = 6;
inline constexpr int32_t VAR_ROOM_MAX_WAITING_TABLE_PERCENT_IDLE_JOIN_OTHERS = 7;
inline constexpr int32_t VAR_ROOM_MAX_WAITING_TABLE_PERCENT_NIDLE_JOIN_OTHERS = 8;
inline constexpr int32_t VAR_ROOM_MIN_IDLE_USERS = 9;
inline constexpr int32_t VAR_ROOM_MAX_IDLE_USERS = 10;
inline constexpr int32_t VAR_ROOM_MAX_IDLE_USERS_PERCENT_CREATE_NEW_TABLE = 11;
inline constexpr int32_t VAR_ROOM_CREATE_NEW_TABLE_ID_RANGE = 12;
inline constexpr int32_t VAR_ROOM_JOIN_TABLE_ID_RANGE = 13;
inline constexpr int32_t VAR_ROOM_MIN_TIME_STAY_ON_TABLE = 14;
inline constexpr int32_t VAR_ROOM_MAX_TIME_STAY_ON_TABLE = 15;
inline constexpr int32_t VAR_ROOM_MIN_TIME_STAY_WHEN_IDLE = 16;
inline constexpr int32_t VAR_ROOM_MAX_TIME_STAY_WHEN_IDLE = 17;
inline constexpr int32_t VAR_PLAY_MIN_PLAY = 18;
inline constexpr int32_t VAR_PLAY_MAX_PLAY = 19;
inline constexpr int32_t VAR_PLAY_MIN_THINKTIME = 20;
inline constexpr int32_t VAR_PLAY_MAX_THINKTIME = 21;
inline constexpr int32_t VAR_PLAY_PERCENT_PLAYAGAIN = 22;
inline constexpr int32_t BOT_PARAM_COUNT = 23;

// What the screens and forms share, grouped so that each screen reads what it uses:
// the host's services and folders, the settings, the own identity, the loaded
// resources, the values handed from the lobby to the table, the hub and the status
// panel. Embedded in the application; not reference counted. It holds one reference
// to each font, package and the hub, and owns the popup.
class TRVGameData {
public:
    // The server URL when neither the launch block nor "Game.ini" names one.
    static const char16_t* const DEFAULT_SERVER_URL;

    // Host services and folders, set by the application's Init; borrowed.
    struct Host {
        TOVEngine* engine = nullptr;
        TOVCanvas* canvas = nullptr;
        TOVString resourceDir;
        TOVString saveDir;  // empty: no save file
        TOVPluginManager* pluginManager = nullptr;
        void* plugin = nullptr;  // loaded at start, used by nobody
        TOVTransfer* transfer = nullptr;
        TOVContactList* contactList = nullptr;
    };

    // "Game.ini" and the save file (LoadConfig, SaveConfig).
    struct Settings {
        int32_t version = 0;
        int32_t language = 0;
        int32_t soundOn = 0;
        int32_t pocOn = 0;
        int32_t allCash = 0;
        int32_t volume = 0;  // 0..100
        int32_t volumeStep = 1;
        int32_t showChargeInfo = 0;
        int32_t chargeInfoVersion = 0;
        int32_t autoPlay = 0;  // read as an unsigned value
        int32_t botParams[BOT_PARAM_COUNT] = {};
        TOVString defaultServerUrl;  // "Game.ini" StdInfo\ServerURL, else DEFAULT_SERVER_URL
    };

    // The own user: the launch block, and what the server says of the account.
    struct Identity {
        TOVId ownId;
        TOVString nickname;
        TOVString serverUrl;
        int32_t ownMoney = 0;
        int32_t balance = 0;
        int32_t buyRate = 0;
        int32_t sellRate = 0;
        int32_t tableFee = 0;
        int32_t accountFeature = 1;
        int32_t levelThresholds[10] = {};
        TOVString chargeInfoPath;
        TOVString chargeInfoName;
        TOVTArray<TOVId> blockList;      // users the own user blocks
        TOVTArray<TOVId> blockedByList;  // users who block the own user
    };

    // What LoadResources loads (one reference each), the phrase lists and the popup (owned).
    struct Resources {
        TOVFont* fonts[FONT_COUNT] = {};
        TOVImgManager* pageImages = nullptr;   // "Lobby_QTL.RPK"
        TOVImgManager* extraImages = nullptr;  // "ExtraInfo.RPK": the status panel's pictures
        TOVString pagePaths[PAGE_COUNT];
        TOVStrings phraseLists[4];
        TRVPopup* popup = nullptr;
    };

    // Values that outlive a screen: from the lobby to the table and back.
    struct HandOff {
        int32_t joinTableValue = 0;
        int32_t ownTableId = 0;
        int32_t playLoadingStep = 0;
        int32_t userListMode = 0;
    };

    TRVGameData();
    ~TRVGameData();
    TRVGameData(const TRVGameData&) = delete;
    TRVGameData& operator=(const TRVGameData&) = delete;

    // Settings ("Game.ini" and the save file below the save folder).
    int LoadConfig();
    // Writes the six settings that change in a run back into the save file. A save
    // file that exists but cannot be read is left alone: -1. Without a save folder
    // nothing is read (the defaults hold) or written (-1).
    int SaveConfig();
    // The save file below the save folder; empty without a save folder.
    TOVString GetSaveFilePath() const;

    // The host's start-up record: hub, own id, nickname, server URL. Fields past the
    // end of a short record keep their empty values; 0, or -1 without a record.
    int ReadLaunchBlock(const TOVLaunchBlock* block);

    // Packages, fonts and page paths; a repeated call replaces them.
    int LoadResources();
    // Deletes the popup, releases the packages and fonts, empties both block lists.
    void ReleaseResources();
    // A new engine font in the colour (RGB565), or 0.
    static TOVFont* CreateFont(TRVGameData* gameData, int colour);

    void RemoveBlocked(int word0, int word1);
    void RemoveBlockedBy(int word0, int word1);
    int IsContact(int word0, int word1);
    // A user's id text in the host contact list: "high-low" in unsigned decimal.
    static TOVString ContactIdText(uint32_t word0, uint32_t word1);
    // out = the longest head of text that fits maxWidth in the font (or the canvas
    // font); 1 when text was cut. out and text may be the same object.
    int FitText(TOVString& out, const TOVString& text, int maxWidth, TOVFont* font);
    // value in at most maxChars characters, thousands dropped as K, M, B; empty text
    // for maxChars below 5.
    static TOVString FormatShortNumber(int value, int maxChars);

    // The status panel's entry points, as the screens call them (TRVStatusPanel).
    int ShowStatusPanel() { return statusPanel.Show(); }
    void HideStatusPanel() { statusPanel.Hide(); }
    int UpdateStatusPanel() { return statusPanel.Update(); }
    void DrawStatusPanel() { statusPanel.Draw(); }

    // Hub use; every call does nothing without a hub.
    int HasHub() const { return hub != nullptr; }
    // Channels 0xE and 0 to the handler, replacing whatever an earlier screen left.
    void TakeOverChannels(TRVHubMsgHandler* handler);
    void TakeOverChannel(int channel, TRVHubMsgHandler* handler);
    void UnregisterChannel(int channel);
    // A plain Register, without taking the channel over first (the voice channel).
    void RegisterChannel(int channel, TRVHubMsgHandler* handler);
    // Channels 0xE and 0 (the lobby ending the module).
    void UnregisterChannels();
    // Channels 0xE and 0 to the handler that drops every message: a released screen
    // leaves them there until the next screen takes them over.
    void ParkChannels();
    void SetHubListener(TRVHubEventListener* listener);
    // Removes the hub's listener when it is this one (a screen that is freed).
    void DropHubListener(TRVHubEventListener* listener);
    // Sends the body (0: an empty one); a body that failed while it was built is
    // not sent: -1.
    int SendHub(uint32_t msgId, const TRVMsgBuffer* body);
    int PollHub();
    // Closes and releases the hub.
    void CloseHub();

    Host host;
    Settings settings;
    Identity identity;
    Resources resources;
    HandOff handOff;
    TOVHub* hub = nullptr;
    // Set by every screen that hears HUBEVT_CONNECTION_LOST: a loss heard by a screen
    // on its way out still reaches the next one.
    int32_t connectionLost = 0;
    TRVStatusPanel statusPanel;
};
