// Settings of the game data: "Game.ini" in the resource folder and the save file
// below the host's save folder.
#include "tovinifile.h"
#include "tovtextutil.h"
#include "trvgamedata.h"

namespace {

const char16_t* const GAME_INI = u"Game.ini";
const char16_t* const SAVE_FILE = u"K47Tarvelo\\GameSave.cfg";

constexpr int32_t KEY_WRITTEN_BACK = 1;  // one of the six settings written back at the end of a run
constexpr int32_t KEY_UNSIGNED = 2;  // read as an unsigned number
constexpr int32_t KEY_PERCENT = 4;  // clamped to 0..100 when read (the volume's scale)

struct SettingKey {
    const char16_t* key;
    int32_t TRVGameData::Settings::*field;
    int32_t fallback;
    int32_t flags;
};

// The settings of section "TRV", in reading order; the written-back ones in writing order.
const SettingKey SETTINGS[] = {
    {u"TRV\\Language", &TRVGameData::Settings::language, 0, 0},
    {u"TRV\\Sound", &TRVGameData::Settings::soundOn, 1, KEY_WRITTEN_BACK},
    {u"TRV\\Poc", &TRVGameData::Settings::pocOn, 1, KEY_WRITTEN_BACK},
    {u"TRV\\AllCash", &TRVGameData::Settings::allCash, 0, KEY_WRITTEN_BACK},
    {u"TRV\\SoundVol", &TRVGameData::Settings::volume, 0, KEY_WRITTEN_BACK | KEY_PERCENT},
    {u"TRV\\ShowChargeInfo", &TRVGameData::Settings::showChargeInfo, 0, KEY_WRITTEN_BACK},
    {u"TRV\\ChargeInfoVersion", &TRVGameData::Settings::chargeInfoVersion, 0, KEY_WRITTEN_BACK},
    {u"TRV\\AI", &TRVGameData::Settings::autoPlay, 0, KEY_UNSIGNED},
};

struct BotKey {
    const char16_t* key;
    int32_t index;
    int32_t fallback;
};

// The automatic-play parameters of section "Bot", in reading order.
const BotKey BOT_KEYS[] = {
    {u"Bot\\VAR_ROOM_MIN_1WAITING_TABLE", VAR_ROOM_MIN_1WAITING_TABLE, 0},
    {u"Bot\\VAR_ROOM_MIN_WAITING_TABLE_PERCENT_CREATE_NEW_TABLE", VAR_ROOM_MIN_WAITING_TABLE_PERCENT_CREATE_NEW_TABLE, 70},
    {u"Bot\\VAR_ROOM_MAX_1WAITING_TABLE", VAR_ROOM_MAX_1WAITING_TABLE, 1},
    {u"Bot\\VAR_ROOM_MIN_2WAITING_TABLE", VAR_ROOM_MIN_2WAITING_TABLE, 0},
    {u"Bot\\VAR_ROOM_MAX_2WAITING_TABLE", VAR_ROOM_MAX_2WAITING_TABLE, 1},
    {u"Bot\\VAR_ROOM_MIN_3WAITING_TABLE", VAR_ROOM_MIN_3WAITING_TABLE, 0},
    {u"Bot\\VAR_ROOM_MAX_3WAITING_TABLE", VAR_ROOM_MAX_3WAITING_TABLE, 3},
    {u"Bot\\VAR_ROOM_MAX_WAITING_TABLE_PERCENT_IDLE_JOIN_OTHERS", VAR_ROOM_MAX_WAITING_TABLE_PERCENT_IDLE_JOIN_OTHERS, 80},
    {u"Bot\\VAR_ROOM_MAX_WAITING_TABLE_PERCENT_NIDLE_JOIN_OTHERS", VAR_ROOM_MAX_WAITING_TABLE_PERCENT_NIDLE_JOIN_OTHERS, 20},
    {u"Bot\\VAR_ROOM_MIN_IDLE_USERS", VAR_ROOM_MIN_IDLE_USERS, 1},
    {u"Bot\\VAR_ROOM_MAX_IDLE_USERS", VAR_ROOM_MAX_IDLE_USERS, 2},
    {u"Bot\\VAR_ROOM_MAX_IDLE_USERS_PERCENT_CREATE_NEW_TABLE", VAR_ROOM_MAX_IDLE_USERS_PERCENT_CREATE_NEW_TABLE, 30},
    {u"Bot\\VAR_ROOM_CREATE_NEW_TABLE_ID_RANGE", VAR_ROOM_CREATE_NEW_TABLE_ID_RANGE, 10},
    {u"Bot\\VAR_ROOM_JOIN_TABLE_ID_RANGE", VAR_ROOM_JOIN_TABLE_ID_RANGE, 7},
    {u"Bot\\VAR_ROOM_MIN_TIME_STAY_ON_TABLE", VAR_ROOM_MIN_TIME_STAY_ON_TABLE, 90},
    {u"Bot\\VAR_ROOM_MAX_TIME_STAY_ON_TABLE", VAR_ROOM_MAX_TIME_STAY_ON_TABLE, 190},
    {u"Bot\\VAR_ROOM_MIN_TIME_STAY_WHEN_IDLE", VAR_ROOM_MIN_TIME_STAY_WHEN_IDLE, 90},
    {u"Bot\\VAR_ROOM_MAX_TIME_STAY_WHEN_IDLE", VAR_ROOM_MAX_TIME_STAY_WHEN_IDLE, 190},
    {u"Bot\\VAR_PLAY_MIN_PLAY", VAR_PLAY_MIN_PLAY, 2},
    {u"Bot\\VAR_PLAY_MAX_PLAY", VAR_PLAY_MAX_PLAY, 4},
    {u"Bot\\VAR_PLAY_MIN_THINKTIME", VAR_PLAY_MIN_THINKTIME, 6},
    {u"Bot\\VAR_PLAY_MAX_THINKTIME", VAR_PLAY_MAX_THINKTIME, 10},
    {u"Bot\\VAR_PLAY_PERCENT_PLAYAGAIN", VAR_PLAY_PERCENT_PLAYAGAIN, 95},
};

// The decimal value of a key, or the fallback when the key is missing (an empty
// text is a value: 0).
int32_t ReadNumber(const TOVIniFile* ini, const char16_t* key, int32_t fallback, bool isUnsigned = false)
{
    TOVString text;
    if (!ini || ini->GetKey(key, text) != 0) return fallback;
    return isUnsigned ? static_cast<int32_t>(TOVTextUtil::Atou(text.GetBuffer())) : TOVTextUtil::Atoi(text.GetBuffer());
}

}  // namespace

TOVString TRVGameData::GetSaveFilePath() const
{
    // Without a save folder there is no save file: never one in the working folder.
    if (host.saveDir.GetLength() == 0) return TOVString();
    TOVString path(host.saveDir);
    path *= SAVE_FILE;
    return path;
}

int TRVGameData::LoadConfig()
{
    TOVIniFile* ini = TOVIniFile::Create();
    if (ini) ini->LoadFmFile(host.resourceDir + GAME_INI);
    settings.version = ReadNumber(ini, u"StdInfo\\Version", 0x10000);
    // The built-in server address is a setting of the installation.
    settings.defaultServerUrl = DEFAULT_SERVER_URL;
    if (ini) {
        TOVString url;
        if (ini->GetKey(u"StdInfo\\ServerURL", url) == 0 && url.GetLength() > 0) settings.defaultServerUrl = url;
        ini->Release();
    }

    const TOVString savePath = GetSaveFilePath();
    ini = savePath.GetLength() > 0 ? TOVIniFile::Create() : nullptr;  // no save file: the defaults
    if (ini) ini->LoadFmFile(savePath);
    for (const SettingKey& s : SETTINGS) {
        int32_t value = ReadNumber(ini, s.key, s.fallback, (s.flags & KEY_UNSIGNED) != 0);
        if (s.flags & KEY_PERCENT) value = value < 0 ? 0 : value > 100 ? 100 : value;
        settings.*s.field = value;
    }
    for (const BotKey& b : BOT_KEYS) settings.botParams[b.index] = ReadNumber(ini, b.key, b.fallback);
    if (ini) ini->Release();
    return 0;
}

int TRVGameData::SaveConfig()
{
    const TOVString path = GetSaveFilePath();
    if (path.GetLength() == 0) return -1;  // no save folder: nothing is written
    TOVIniFile* ini = TOVIniFile::Create();
    if (!ini) return -1;
    // The file is loaded first so that every key not written here keeps its text. A
    // file that exists but cannot be read would lose them all: it is left as it is.
    if (ini->LoadFmFile(path) < 0) {
        ini->Release();
        return -1;
    }
    for (const SettingKey& s : SETTINGS) {
        if (!(s.flags & KEY_WRITTEN_BACK)) continue;
        TOVString value(static_cast<int>(settings.*s.field), 1);
        if (ini->SetKey(s.key, value, 0) != 0) ini->CreateKey(s.key, value);
    }
    int result = ini->SaveToFile(path);  // atomic; creates the missing folders
    ini->Release();
    return result == 0 ? 0 : -1;
}
