// Automatic play in the lobby: the random table pick, the choice step on the lobby's
// ticks and the follow of a user's data, all acting through the table list's press.
#include <set>

#include "lobbyfixture.h"
#include "trvgamedata.h"
#include "trvtablemsgs.h"

namespace {

class ChoiceTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        Activate();
        ReadyLists();
        Sent();
    }
    // The ids PickRandomTable returns over many calls (each advances the seed).
    std::set<int> Picks(int players, int range)
    {
        std::set<int> ids;
        for (int i = 0; i < 2000; ++i) ids.insert(lobby->PickRandomTable(players, range));
        return ids;
    }
    static std::set<int> Range(int first, int last)
    {
        std::set<int> ids;
        for (int i = first; i <= last; ++i) ids.insert(i);
        return ids;
    }
    // Automatic play on, with the decision made certain by its parameters.
    void AutoPlay()
    {
        Data().settings.autoPlay = 1;
        int32_t* p = Data().settings.botParams;
        p[VAR_ROOM_MIN_1WAITING_TABLE] = 0;
        p[VAR_ROOM_MAX_1WAITING_TABLE] = 1;
        p[VAR_ROOM_MAX_WAITING_TABLE_PERCENT_NIDLE_JOIN_OTHERS] = 100;  // seated: always join
        p[VAR_ROOM_MIN_IDLE_USERS] = 1;
        p[VAR_ROOM_MAX_IDLE_USERS] = 2;
        p[VAR_ROOM_MAX_IDLE_USERS_PERCENT_CREATE_NEW_TABLE] = 0;  // idle: always join
        p[VAR_ROOM_JOIN_TABLE_ID_RANGE] = 7;
        p[VAR_ROOM_CREATE_NEW_TABLE_ID_RANGE] = 10;
        p[VAR_ROOM_MIN_TIME_STAY_ON_TABLE] = 3;
        p[VAR_ROOM_MAX_TIME_STAY_ON_TABLE] = 4;  // a countdown of exactly 3
        p[VAR_ROOM_MIN_TIME_STAY_WHEN_IDLE] = 2;
        p[VAR_ROOM_MAX_TIME_STAY_WHEN_IDLE] = 3;  // exactly 2
    }
    TRVJoinTableMsg LastJoin()
    {
        TRVJoinTableMsg join;
        EXPECT_EQ(Decode(join, hub->lastBody), 0);
        return join;
    }
    void UserInfo(uint32_t low, int tableId)
    {
        EXPECT_EQ(Deliver(MSG_USER_INFO, Wire().Id(low, OWN_HIGH).S(u"Zed").I(0).I(0).I(0).I(tableId).I(0)), 0);
    }
};

}  // namespace

TEST_F(ChoiceTest, TheSeedStartsFromTheOwnIdAndNeverAtZero)
{
    EXPECT_EQ(lobby->GetRandomSeed(), static_cast<int32_t>(OWN_LOW ^ OWN_HIGH));
    Data().identity.ownId = TOVId(0x1234, 0x1234);
    TRVLobbyUI* other = NewLobby();
    EXPECT_EQ(other->GetRandomSeed(), 1);
    other->Release();
}

TEST_F(ChoiceTest, ARangeBelowTwoStillOffersTheFirstThreeTables)
{
    for (int range : {-3, 0, 1}) EXPECT_EQ(Picks(0, range), Range(0, 2)) << range;
    EXPECT_EQ(Picks(0, 2), Range(0, 2));
    EXPECT_EQ(Picks(0, 5), Range(0, 5));
}

TEST_F(ChoiceTest, ALargeRangeCollectsTheFirstFortyTablesAtMost)
{
    // All 40 tables of the layout qualify: each can be picked.
    EXPECT_EQ(Picks(0, 100), Range(0, 39));
    // With more tables than that, those past the fortieth never are.
    for (int id = 40; id < 48; ++id) lobby->GetTableList()->AddTable(id);
    EXPECT_EQ(Picks(0, 1000), Range(0, 39));
    EXPECT_EQ(Picks(0, 39), Range(0, 39));
}

TEST_F(ChoiceTest, NoQualifyingTableIsMinusTwoAndTheOwnTableNeverQualifies)
{
    EXPECT_EQ(Picks(1, 7), std::set<int>{TRVLobbyUI::NO_TABLE});
    Enter(20, u"A");
    Enter(21, u"B");
    Sit(OWN_LOW, 3, 0);
    EXPECT_EQ(Picks(1, 7), std::set<int>{TRVLobbyUI::NO_TABLE}) << "the own table alone";
    Sit(20, 6, 0);
    Sit(21, 9, 0);
    EXPECT_EQ(Picks(1, 7), (std::set<int>{6, 9}));
    EXPECT_EQ(Picks(4, 7), std::set<int>{TRVLobbyUI::NO_TABLE});
}

TEST_F(ChoiceTest, TheFirstTickWithTheListsJoinsAPickedRowThatWasNotSelected)
{
    AutoPlay();
    for (uint32_t low : {20u, 21u, 22u}) Enter(low, u"U");
    Sit(20, 5, 0);
    Sent();
    ASSERT_EQ(lobby->GetTableList()->GetItemIndex(), 0);
    // Four idle users (the own one too), one table waiting: join the one-player table.
    Tick();
    ASSERT_EQ(SentIds(), (std::vector<std::string>{"e0001003"}));
    EXPECT_EQ(LastJoin().tableId, 5);
    EXPECT_EQ(LastJoin().seat, 1);
    EXPECT_EQ(lobby->GetTableList()->GetItemIndex(), 5);
    // Re-armed: three ticks count down, the fourth decides again.
    EXPECT_EQ(lobby->GetChoiceCountdown(), 3);
    Tick(3);
    EXPECT_EQ(SentIds(), std::vector<std::string>{});
    Tick();
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"e0001003"}));
}

TEST_F(ChoiceTest, ASeatedUserLeavesItsOwnTableForAnotherNeverPressingItsOwn)
{
    AutoPlay();
    Enter(20, u"A");
    Sit(20, 5, 0);
    // Two tables wait (the own one and table 5), the own user sits: join table 5.
    for (int round = 0; round < 5; ++round) {
        Sit(OWN_LOW, 2, 0);  // the server seats it at its table again
        Sent();
        Tick();
        const TRVJoinTableMsg join = LastJoin();
        ASSERT_EQ(SentIds(), (std::vector<std::string>{"e0001004", "e0001003"})) << round;
        EXPECT_EQ(join.tableId, 5);
        Tick(3);
    }
}

TEST_F(ChoiceTest, ANoActionDecisionReArmsTheCountdownWithTheIdlePair)
{
    AutoPlay();
    Tick();
    EXPECT_EQ(SentIds(), std::vector<std::string>{});
    EXPECT_EQ(lobby->GetChoiceCountdown(), 2);
    Data().settings.autoPlay = 0;
    Tick(5);
    EXPECT_EQ(lobby->GetChoiceCountdown(), 2) << "counted only in automatic play";
}

TEST_F(ChoiceTest, AUsersDataInAutomaticPlayFollowsItToItsTable)
{
    Enter(30, u"Zed");
    Enter(31, u"Yo");
    Sit(31, 7, 0);
    Sent();
    UserInfo(30, 7);
    EXPECT_EQ(SentIds(), std::vector<std::string>{}) << "not without automatic play";
    Data().settings.autoPlay = 1;
    UserInfo(30, 7);
    ASSERT_EQ(SentIds(), (std::vector<std::string>{"e0001003"}));
    EXPECT_EQ(LastJoin().tableId, 7);
    EXPECT_EQ(lobby->GetTableList()->GetItemIndex(), 7);
}

TEST_F(ChoiceTest, TheFollowSkipsTheOwnUserTheOwnTableAndTablesTheListLacks)
{
    Data().settings.autoPlay = 1;
    Enter(30, u"Zed");
    Sit(OWN_LOW, 4, 0);
    Sit(30, 4, 1);
    Sent();
    struct Case {
        uint32_t low;
        int tableId;
    };
    const Case cases[] = {{30, 4},  // the own table: pressing it would leave it
                          {OWN_LOW, 9}, {30, -1}, {30, 40}, {30, 1000}, {99, 9}};
    for (const Case& c : cases) {
        UserInfo(c.low, c.tableId);
        EXPECT_EQ(SentIds(), std::vector<std::string>{}) << c.low << " at " << c.tableId;
    }
}
