// Settings: "Game.ini" and the save file, read at start and six of them written back.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "appfixture.h"
#include "tovinifile.h"
#include "trvgamedata.h"

namespace {

class ConfigTest : public appfixture::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The resource folder is given with its closing slash, the save folder without one.
        // SaveConfig puts a K47Tarvelo folder below the latter.
        data.host.resourceDir = Wide(Path("res/"));
        data.host.saveDir = Wide(Path("save"));
    }
    // Line ends are dropped, but blank lines inside the file stay as empty strings, so the result
    // can be compared line by line.
    std::vector<std::string> Lines(const std::string& name) const
    {
        std::istringstream in(Read(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Looks into the file with a TOVIniFile of its own, because LoadConfig would hide a missing
    // key behind its default. The load is checked with EXPECT since ASSERT cannot be used in a
    // function that returns a value.
    TOVStrings KeysOf(const char16_t* section) const
    {
        TOVIniFile* ini = TOVIniFile::Create();
        EXPECT_EQ(ini->LoadFmFile(Wide(Path(SAVE_FILE))), 0);
        TOVStrings keys;
        ini->GetSectionKeys(section, keys);
        ini->Release();
        return keys;
    }
    TRVGameData data;
};

struct Expected {
    const char* name;
    int32_t value;
};

}  // namespace

TEST_F(ConfigTest, WithoutFilesEverySettingTakesItsDefault)
{
    data.LoadConfig();
    // The values are copied when this table is built, so it has to come after LoadConfig.
    const Expected settings[] = {
        {"version", data.settings.version},           {"language", data.settings.language},
        {"sound", data.settings.soundOn},             {"poc", data.settings.pocOn},
        {"all cash", data.settings.allCash},          {"volume", data.settings.volume},
        {"show charge", data.settings.showChargeInfo}, {"charge version", data.settings.chargeInfoVersion},
        {"automatic play", data.settings.autoPlay},
    };
    // Runs parallel to the table above, entry by entry: a new setting needs its default at the
    // same position here.
    const int32_t wanted[] = {65536, 0, 1, 1, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < std::size(settings); ++i) EXPECT_EQ(settings[i].value, wanted[i]) << settings[i].name;

    // The defaults in order of parameter index, the same index that the VAR_ names give elsewhere
    // in these tests.
    const int32_t bot[BOT_PARAM_COUNT] = {0, 1, 0, 1, 0, 3, 70, 80, 20, 1, 2, 30, 10, 7, 90, 190, 90, 190, 2, 4, 6, 10, 95};
    for (int i = 0; i < BOT_PARAM_COUNT; ++i) EXPECT_EQ(data.settings.botParams[i], bot[i]) << "parameter " << i;
    EXPECT_EQ(std::u16string(data.settings.defaultServerUrl.GetBuffer()), TRVGameData::DEFAULT_SERVER_URL);
}

TEST_F(ConfigTest, FirstSaveWritesExactlyTheSixSettings)
{
    data.LoadConfig();
    // 3 differs from the default of 0, so reading it back below proves that it came from the file.
    data.settings.volume = 3;
    ASSERT_EQ(data.SaveConfig(), 0);
    ASSERT_TRUE(std::filesystem::is_directory(Path("save/K47Tarvelo")));

    TOVStrings keys = KeysOf(u"TRV");
    std::vector<std::u16string> names;
    for (int i = 0; i < keys.GetSize(); ++i) names.push_back(keys[i].GetBuffer());
    // The file is new, so its keys stand in the order they were written. Language and AI are read
    // by LoadConfig but must not appear here, and neither may the bot parameters, checked next.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Sound", u"Poc", u"AllCash", u"SoundVol", u"ShowChargeInfo",
                                                   u"ChargeInfoVersion"}));
    EXPECT_EQ(KeysOf(u"Bot").GetSize(), 0);

    TRVGameData again;
    again.host.saveDir = data.host.saveDir;
    again.LoadConfig();
    EXPECT_EQ(again.settings.soundOn, 1);
    EXPECT_EQ(again.settings.pocOn, 1);
    EXPECT_EQ(again.settings.allCash, 0);
    EXPECT_EQ(again.settings.volume, 3);
}

TEST_F(ConfigTest, SaveKeepsEveryOtherLineVerbatim)
{
    // Mixes what a rewrite could easily disturb: comments, a blank line, a line without a key, and
    // spaces around the equals sign and at the line end. Only Sound and SoundVol are among the six
    // saved keys.
    const std::vector<std::string> original = {
        "; written by hand",
        "[TRV]",
        "Language = 2 ",
        "Sound=1",
        "AI=1",
        "SoundVol=7",
        "",
        "this line is no key",
        "[Bot]",
        "VAR_PLAY_MIN_PLAY = 5",
        "# end",
    };
    std::string text;
    for (const std::string& l : original) text += l + "\n";
    WriteText(SAVE_FILE, text);

    data.LoadConfig();
    EXPECT_EQ(data.settings.language, 2);
    EXPECT_EQ(data.settings.autoPlay, 1);
    EXPECT_EQ(data.settings.volume, 7);
    EXPECT_EQ(data.settings.botParams[VAR_PLAY_MIN_PLAY], 5);

    data.settings.soundOn = 0;
    data.settings.volume = 55;
    data.settings.chargeInfoVersion = 12;
    data.settings.language = 3;  // never written back
    data.settings.autoPlay = 0;  // never written back
    ASSERT_EQ(data.SaveConfig(), 0);

    std::vector<std::string> lines = Lines(SAVE_FILE);
    // Drops the six saved keys wherever they stand, since four of them are new lines in this file.
    // The equals sign belongs to each prefix; without it "Sound" would also match SoundVol.
    std::vector<std::string> kept;
    for (const std::string& l : lines)
        if (l.rfind("Sound=", 0) != 0 && l.rfind("SoundVol=", 0) != 0 && l.rfind("Poc=", 0) != 0 &&
            l.rfind("AllCash=", 0) != 0 && l.rfind("ShowChargeInfo=", 0) != 0 && l.rfind("ChargeInfoVersion=", 0) != 0)
            kept.push_back(l);
    // What remains must be the original without its two saved lines, in the same order and with
    // the same spacing.
    std::vector<std::string> untouched;
    for (const std::string& l : original)
        if (l != "Sound=1" && l != "SoundVol=7") untouched.push_back(l);
    EXPECT_EQ(kept, untouched);

    TRVGameData again;
    again.host.saveDir = data.host.saveDir;
    again.LoadConfig();
    EXPECT_EQ(again.settings.soundOn, 0);
    EXPECT_EQ(again.settings.volume, 55);
    EXPECT_EQ(again.settings.chargeInfoVersion, 12);
    // 2 is the file's own value; the 3 set in memory was not saved.
    EXPECT_EQ(again.settings.language, 2);
    EXPECT_EQ(again.settings.autoPlay, 1);
    EXPECT_EQ(again.settings.botParams[VAR_PLAY_MIN_PLAY], 5);
}

TEST_F(ConfigTest, ValuesAreReadAsDecimalText)
{
    struct Case {
        const char* line;
        // A pointer to member, so that one loop can check a different setting in each row.
        int32_t TRVGameData::Settings::*field;
        int32_t value;
    } cases[] = {
        {"Sound=", &TRVGameData::Settings::soundOn, 0},  // present but empty: 0, not the default 1
        {"Poc=abc", &TRVGameData::Settings::pocOn, 0},
        {"SoundVol=-12", &TRVGameData::Settings::volume, 0},  // the volume is clamped to its 0..100 scale
        {"SoundVol=1000", &TRVGameData::Settings::volume, 100},
        {"SoundVol=100", &TRVGameData::Settings::volume, 100},
        {"AllCash=42x", &TRVGameData::Settings::allCash, 42},
        {"AI=4294967295", &TRVGameData::Settings::autoPlay, -1},  // unsigned text, all 32 bits set
        {"ShowChargeInfo= 9", &TRVGameData::Settings::showChargeInfo, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteText(SAVE_FILE, std::string("[TRV]\n") + c.line + "\n");
        // Fresh game data for each row, so no value from an earlier row can pass for the one just
        // read.
        TRVGameData d;
        d.host.saveDir = data.host.saveDir;
        d.LoadConfig();
        EXPECT_EQ(d.settings.*c.field, c.value);
    }
    WriteText(SAVE_FILE, "[Bot]\nVAR_ROOM_JOIN_TABLE_ID_RANGE=\n");
    data.LoadConfig();
    EXPECT_EQ(data.settings.botParams[VAR_ROOM_JOIN_TABLE_ID_RANGE], 0);
}

TEST_F(ConfigTest, GameIniGivesVersionAndServerAddress)
{
    // A missing key and an empty one differ for the version: missing gives 65536, empty gives 0.
    // For the address both give the default.
    struct Case {
        const char* text;
        int32_t version;
        const char16_t* url;
    } cases[] = {
        {"[StdInfo]\nVersion=65792\nServerURL=http://cards.example.org:80\n", 65792, u"http://cards.example.org:80"},
        {"[StdInfo]\nOther=1\n", 65536, TRVGameData::DEFAULT_SERVER_URL},
        {"[StdInfo]\nVersion=\nServerURL=\n", 0, TRVGameData::DEFAULT_SERVER_URL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText("res/Game.ini", c.text);
        // The same object is loaded again each time, so the second row also shows that 65792 and
        // the first address do not linger once their keys are gone.
        data.LoadConfig();
        EXPECT_EQ(data.settings.version, c.version);
        EXPECT_EQ(std::u16string(data.settings.defaultServerUrl.GetBuffer()), c.url);
    }
}

TEST_F(ConfigTest, UnreadableSaveFileIsNotOverwritten)
{
    // A file too large for the platform to read: it exists, but its keys cannot be kept.
    std::filesystem::create_directories(Path("save/K47Tarvelo"));
    const off_t size = 64 * 1024 * 1024 + 1;
    {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before truncate changes its size.
        std::ofstream(Path(SAVE_FILE)) << "[TRV]\nLanguage=4\n";
    }
    // Growing a file this way adds zero bytes after the text. The size ends one byte above 64 MiB
    // while the first lines stay readable for the check at the end.
    ASSERT_EQ(truncate(Path(SAVE_FILE).c_str(), size), 0);

    data.LoadConfig();
    // Language=4 is in the file, so the 0 shows that nothing was taken from it.
    EXPECT_EQ(data.settings.language, 0);
    EXPECT_EQ(data.settings.soundOn, 1);
    // Writing now would lose the keys that could not be read, so the save is refused; size and
    // first line below show the file as it was.
    EXPECT_EQ(data.SaveConfig(), -1);
    struct stat st;
    ASSERT_EQ(stat(Path(SAVE_FILE).c_str(), &st), 0);
    EXPECT_EQ(st.st_size, size);
    std::ifstream in(Path(SAVE_FILE));
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "[TRV]");
}

TEST_F(ConfigTest, WithoutSaveFolderNoSaveFileIsReadOrWritten)
{
    // The working folder holds a save file where an empty folder would lead.
    WriteText("work/K47Tarvelo/GameSave.cfg", "[TRV]\nSound=0\nSoundVol=40\n");
    // The working folder belongs to the whole process and must be put back for later tests. The
    // checks in between use EXPECT, which does not leave the function early.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(Path("work"));
    data.host.saveDir = TOVString();
    data.LoadConfig();
    // 1 and 0 are the defaults; the file in the working folder would have given 0 and 40.
    EXPECT_EQ(data.settings.soundOn, 1);
    EXPECT_EQ(data.settings.volume, 0);
    EXPECT_EQ(data.GetSaveFilePath().GetLength(), 0);
    data.settings.volume = 90;
    EXPECT_EQ(data.SaveConfig(), -1);
    std::filesystem::current_path(before);
    EXPECT_EQ(Read("work/K47Tarvelo/GameSave.cfg"), "[TRV]\nSound=0\nSoundVol=40\n");
}
