// The user record: its defaults, its pictures and the level rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobbylistfixture.h"
#include "trvlevelrule.h"

namespace {

using lobbyfixture::ListTest;

// No fixture is used: a record can be created, read and released without an engine or game data.
TEST(LobbyUserTest, ANewRecordHasItsDefaults)
{
    TRVLobbyUser* u = TRVLobbyUser::Create(5, 6, u"Ann");
    EXPECT_EQ(u->id, TOVId(5, 6));
    EXPECT_EQ(u->name, TOVString(u"Ann"));
    EXPECT_EQ(u->iconVariant, 1);
    // -1 stands for no table, because 0 is a valid table index.
    EXPECT_EQ(u->tableIndex, -1);
    EXPECT_EQ(u->ownEntry, -1);
    EXPECT_EQ(u->detailsNeeded, 1);
    EXPECT_EQ(u->status, 0);
    EXPECT_EQ(u->level, 0);
    EXPECT_EQ(u->seat, 0);
    EXPECT_EQ(u->blocked, 0);
    EXPECT_EQ(u->tableOwner, 0);
    EXPECT_EQ(u->text, TOVString(u"?"));
    EXPECT_EQ(u->photoName.GetLength(), 0);
    for (int32_t s : u->statistics) EXPECT_EQ(s, 0);
    for (int i = 0; i < TRVLobbyUser::PICTURE_COUNT; ++i) EXPECT_EQ(u->GetPicture(i), nullptr);
    // The index is range-checked: -1 and PICTURE_COUNT, the values just outside the range, give
    // null like an empty slot does.
    EXPECT_EQ(u->GetPicture(-1), nullptr);
    EXPECT_EQ(u->GetPicture(TRVLobbyUser::PICTURE_COUNT), nullptr);
    u->Release();

    // Create replaces an empty name with "?", so the name is not left blank.
    TRVLobbyUser* unnamed = TRVLobbyUser::Create(1, 1, TOVString());
    EXPECT_EQ(unnamed->name, TOVString(u"?"));
    unnamed->Release();
}

class LobbyUserPictureTest : public ListTest {
protected:
    // Copies the addresses asked of the engine's transfer, in request order. The list covers the
    // whole test so far and is not reset between records.
    std::vector<std::u16string> Requests() const
    {
        std::vector<std::u16string> out;
        for (const TOVString& url : engine->GetTransfer().GetRequests()) out.emplace_back(url.GetBuffer());
        return out;
    }
};

TEST_F(LobbyUserPictureTest, LoadImagesStartsSixLoadsOnce)
{
    TRVLobbyUser* u = TRVLobbyUser::Create(5, 6, u"Ann");
    u->gameData = &data;
    u->flagUrl = u"http://srv.example/Images/Flags/3.ark";
    u->deviceUrl = u"http://srv.example/Images/Devices/2.ark";
    u->levelUrl = u"http://srv.example/Images/Levels/7.ark";
    u->LoadImages();
    // Expected order: flag and device, their small twins, then the level picture and its twin.
    // EXPECT_EQ compares whole vectors, so a changed order fails as well as a missing load.
    const std::vector<std::u16string> first = {
        u"http://srv.example/Images/Flags/3.ark",   u"http://srv.example/Images/Devices/2.ark",
        u"http://srv.example/Images/Flags/3s.ark",  u"http://srv.example/Images/Devices/2s.ark",
        u"http://srv.example/Images/Levels/7.ark",  u"http://srv.example/Images/Levels/7s.ark",
    };
    EXPECT_EQ(Requests(), first);
    for (int i = 0; i < TRVLobbyUser::PICTURE_COUNT; ++i) {
        ASSERT_NE(u->GetPicture(i), nullptr);
        // A count of 1 means the record holds the sole reference, so releasing the record must
        // free the picture.
        EXPECT_EQ(u->GetPicture(i)->GetRefCount(), 1);
    }

    // Details that come again keep the pictures of the first time.
    TOVImage* flag = u->GetPicture(TRVLobbyUser::PICTURE_FLAG);
    // The addresses change but the pictures are already there, so the second call makes no request
    // and the flag keeps its object.
    u->flagUrl = u"http://srv.example/Images/Flags/8.ark";
    u->levelUrl = u"http://srv.example/Images/Levels/1.ark";
    u->LoadImages();
    EXPECT_EQ(Requests(), first);
    EXPECT_EQ(u->GetPicture(TRVLobbyUser::PICTURE_FLAG), flag);
    u->Release();  // ASan: the six pictures go with the record
}

TEST_F(LobbyUserPictureTest, SmallTwinAddressPutsAnSBeforeTheLastElementsExtension)
{
    struct Case {
        const char16_t* url;
        const char16_t* small;
    };
    const Case cases[] = {
        {u"http://a.b/c/d", u"http://a.b/c/ds."},  // no extension: the dot comes anyway
        {u"http://a.b/c/d.", u"http://a.b/c/ds."}, // an empty extension
        {u"a.b/c.d.ark", u"a.b/c.ds.ark"},         // the last dot of the last element
        {u"c\\d.ark", u"c\\ds.ark"},
        {u"", u"s."},
    };
    for (const Case& c : cases) {
        TRVLobbyUser* u = TRVLobbyUser::Create(5, 6, u"Ann");
        u->gameData = &data;
        // One address serves all three sources, so every case makes six requests: three as given
        // and three small twins.
        u->flagUrl = u->deviceUrl = u->levelUrl = c.url;
        u->LoadImages();
        const std::vector<std::u16string> requests = Requests();
        // Must be an ASSERT: with fewer than six requests the unsigned subtraction below would
        // wrap and index far outside the vector.
        ASSERT_GE(requests.size(), 6u);
        // Requests pile up over the cases, so this record's are the last six. PICTURE_FLAG_SMALL
        // doubles as the position in them, which holds only while picture numbers and load order
        // agree.
        EXPECT_EQ(requests[requests.size() - 6 + TRVLobbyUser::PICTURE_FLAG_SMALL], std::u16string(c.small));
        u->Release();
    }
}

TEST_F(LobbyUserPictureTest, WithoutAPictureObjectNothingLoadsAndTheNextCallTries)
{
    TRVLobbyUser* u = TRVLobbyUser::Create(5, 6, u"Ann");
    u->flagUrl = u"http://srv.example/Images/Flags/3.ark";
    u->LoadImages();  // no game data yet
    EXPECT_TRUE(Requests().empty());
    u->gameData = &data;
    // The factory now yields no picture object. LoadImages must cope with the null and ask the
    // transfer for nothing.
    engine->SetFactory(OBJID_WEB_PICTURE, [](TOVHostEngine&) -> void* { return nullptr; });
    u->LoadImages();
    EXPECT_EQ(u->GetPicture(TRVLobbyUser::PICTURE_FLAG), nullptr);
    EXPECT_TRUE(Requests().empty());
    // Clearing the override brings back normal creation. The two failed attempts left the slots
    // empty, so this call loads all six.
    engine->SetFactory(OBJID_WEB_PICTURE, nullptr);
    u->LoadImages();
    EXPECT_EQ(Requests().size(), 6u);
    u->Release();
}

// The level is 1 plus the number of thresholds reached from index 1 on. With 499, the entries 100
// to 400 are reached and 500 is not, which gives level 5.
TEST(LevelRuleTest, LevelsByThresholds)
{
    // Threshold 0 is never consulted; level L needs threshold L - 1.
    const int32_t t[LEVEL_THRESHOLDS] = {5000, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    // With every threshold 0, experience 0 already reaches the top level 10, while -1 reaches none
    // and stays at 1.
    const int32_t zero[LEVEL_THRESHOLDS] = {};
    struct Case {
        const int32_t* thresholds;
        int32_t experience;
        int level;
    };
    // The values sit on and beside the thresholds, as reaching one exactly counts: 99 is level 1,
    // 100 is level 2. The smallest int is written as a subtraction because 2147483648 does not fit
    // an int.
    const Case cases[] = {
        {t, 0, 1},      {t, 99, 1},    {t, 100, 2},  {t, 101, 2},  {t, 199, 2}, {t, 200, 3},
        {t, 499, 5},    {t, 500, 6},   {t, 501, 6},  {t, 599, 6},  {t, 899, 9}, {t, 900, 10},
        {t, 901, 10},   {t, 4999, 10}, {t, -1, 1},   {t, -2147483647 - 1, 1},
        {zero, 0, 10},  {zero, -1, 1}, {zero, 2147483647, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRVLevelOf(c.experience, c.thresholds), c.level) << "experience " << c.experience;
}

}  // namespace
