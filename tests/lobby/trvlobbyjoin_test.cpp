// Joining, leaving and locking tables: the table press, the join's checks in their
// order, the server's answers and the password form's result.
#include "lobbyfixture.h"
#include "trvchatmsgs.h"
#include "trvgamedata.h"
#include "trvtablemsgs.h"

namespace {

class JoinTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        Activate();
        ReadyLists();
        for (uint32_t low : {20u, 21u, 22u, 23u}) Enter(low, u"U");
        Sent();
    }
    TRVLobbyUser* Own() { return lobby->GetOwnUser(); }
    // The join request the press sent last.
    TRVJoinTableMsg LastJoin()
    {
        TRVJoinTableMsg join;
        EXPECT_EQ(Decode(join, hub->lastBody), 0);
        return join;
    }
    void Reply(int result, int ownerFlag = 0)
    {
        Wire w;
        w.I(result).I(4).Id(OWN_LOW, OWN_HIGH);
        if (result == 0) w.I(ownerFlag);
        EXPECT_EQ(Deliver(MSG_JOIN_TABLE_REPLY, w), 0);
    }
};

}  // namespace

TEST_F(JoinTest, SelectOnTheSelectedTableJoinsAtTheLowestFreeSeat)
{
    Sit(20, 4, 0);
    Sit(21, 4, 2);
    Sent();
    SelectTable(4);
    PressTable();
    ASSERT_EQ(SentIds(), (std::vector<std::string>{"e0001003"}));
    const TRVJoinTableMsg join = LastJoin();
    EXPECT_EQ(join.tableId, 4);
    EXPECT_EQ(join.seat, 1);
    EXPECT_EQ(join.passwordFlag, 0);
    EXPECT_EQ(Own()->status, USER_STATUS_IDLE) << "seated only by the server's answer";
}

TEST_F(JoinTest, APressThatMovedTheSelectionOnlyAsksForTheTablesUsers)
{
    Sit(20, 6, 0);
    Sit(21, 6, 1);
    User(20)->detailsNeeded = 1;
    User(21)->detailsNeeded = 0;
    Sent();
    lobby->GetTableList()->SetItemIndex(6);  // the last selected row is still 0
    PressTable();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Send e0001007 12"}));
    EXPECT_EQ(Bytes(hub->lastBody), Bytes(Wire().I(1).Id(20, OWN_HIGH)));
    EXPECT_EQ(User(20)->detailsNeeded, 0);
    // Asked once: nothing left to ask, nothing sent, also on a selection change.
    PressTable();
    lobby->HandleCtrlMsg(nullptr, TRVLobbyUI::TABLE_LIST_ID, TOVGRIDNOTIFY_SELCHANGED);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(JoinTest, NothingActsBeforeTheListsAreReady)
{
    LobbyTest::TearDown();
    LobbyTest::SetUp();
    Activate();
    Sent();
    SelectTable(2);
    PressTable();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(JoinTest, AnActivationWithoutARowOrTableDoesNothing)
{
    // A pen tap that focused the list with nothing selected: row -1 is also the last.
    Data().identity.accountFeature = 1;
    Own()->statistics[3] = -1;  // a press on a table would show the low-balance notice
    const int lines = NoticeCount();
    SelectTable(-1);
    PressTable();
    EXPECT_EQ(NoticeCount(), lines);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(JoinTest, LowBalanceShowsTheNoticeAndSendsNothing)
{
    struct Case {
        int feature, chips;
        bool joins;
    } cases[] = {{1, -1, false}, {1, 0, true}, {0, -1, true}};
    for (const Case& c : cases) {
        Data().identity.accountFeature = c.feature;
        Own()->statistics[3] = c.chips;
        const int lines = NoticeCount();
        SelectTable(1);
        PressTable();
        EXPECT_EQ(SentIds(), c.joins ? std::vector<std::string>{"e0001003"} : std::vector<std::string>{})
            << c.feature << " " << c.chips;
        EXPECT_EQ(NoticeSince(lines), c.joins ? u"" : UiText(85));
    }
}

TEST_F(JoinTest, PressingTheOwnTableLeavesItAndNeverJoinsIt)
{
    // Alone: the server is told.
    Sit(OWN_LOW, 3, 0);
    Sent();
    SelectTable(3);
    PressTable();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Send e0001004 4"}));
    EXPECT_EQ(Bytes(hub->lastBody), Bytes(Wire().I(3)));
    EXPECT_EQ(Own()->status, USER_STATUS_IDLE);

    // With another user: nothing is sent, the own entry stays in the record, and a
    // second press leaves again, whatever the own status.
    Sit(20, 3, 1);
    Sent();
    PressTable();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Own()->status, USER_STATUS_IDLE);
    EXPECT_NE(Table(3)->FindUser(OWN_LOW, OWN_HIGH), nullptr);
    PressTable();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(JoinTest, JoiningFromASeatLeavesTheOldTableFirst)
{
    Sit(OWN_LOW, 2, 0);
    Sent();
    SelectTable(5);
    PressTable();
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"e0001004", "e0001003"}));
    EXPECT_EQ(Own()->status, USER_STATUS_IDLE);

    // After the silent leave at a table of two, a join elsewhere sends only the join.
    Sit(OWN_LOW, 2, 0);
    Sit(20, 2, 1);
    Sent();
    PressTable();
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"e0001003"}));
}

TEST_F(JoinTest, BlockRelationsRefuseWithTheirNoticeAfterLeaving)
{
    Sit(20, 7, 0);
    Sit(21, 7, 1);
    struct Case {
        std::vector<uint32_t> blocks, blockedBy;
        int relation, text;
    } cases[] = {
        {{}, {}, 0, 0},
        {{}, {20}, 2, 106},
        {{21}, {}, 1, 105},
        {{21}, {20}, 1, 105},  // the whole table against the own list first
    };
    for (const Case& c : cases) {
        Data().identity.blockList.RemoveAll();
        Data().identity.blockedByList.RemoveAll();
        for (uint32_t low : c.blocks) Data().identity.blockList[Data().identity.blockList.Add(1)] = TOVId(low, OWN_HIGH);
        for (uint32_t low : c.blockedBy)
            Data().identity.blockedByList[Data().identity.blockedByList.Add(1)] = TOVId(low, OWN_HIGH);
        EXPECT_EQ(lobby->GetTableRelation(Table(7)), c.relation);
        if (c.relation == 0) continue;
        // Seated elsewhere alone: the press leaves that table, then refuses.
        Sit(OWN_LOW, 1, 0);
        Own()->status = USER_STATUS_SEATED;
        Sent();
        const int lines = NoticeCount();
        SelectTable(7);
        PressTable();
        EXPECT_EQ(SentIds(), (std::vector<std::string>{"e0001004"}));
        EXPECT_EQ(NoticeSince(lines), UiText(c.text));
    }
}

TEST_F(JoinTest, AFullTableIsRefusedWithoutANotice)
{
    for (uint32_t low : {20u, 21u, 22u, 23u}) Sit(low, 8, static_cast<int>(low - 20));
    const int lines = NoticeCount();
    Sent();
    SelectTable(8);
    PressTable();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(NoticeCount(), lines);
}

TEST_F(JoinTest, TheJoinReplySeatsOrShowsTheRefusal)
{
    Reply(0, 1);
    EXPECT_EQ(Own()->status, USER_STATUS_SEATED);
    EXPECT_EQ(Own()->tableOwner, 1);
    struct Case {
        int result, text;
    } cases[] = {{-2, 26}, {-3, 133}, {-4, 134}, {-1, 0}, {7, 0}};
    for (const Case& c : cases) {
        const int lines = NoticeCount();
        Reply(c.result);
        EXPECT_EQ(Own()->status, USER_STATUS_SEATED) << c.result;
        EXPECT_EQ(NoticeSince(lines), c.text ? UiText(c.text) : u"") << c.result;
    }
}

TEST_F(JoinTest, LockMessagesSetTheLockedFlag)
{
    EXPECT_EQ(Deliver(MSG_TABLE_LOCK_CHANGED, Wire().I(3).I(5)), 0);
    EXPECT_EQ(Table(3)->locked, 1);
    EXPECT_EQ(Deliver(MSG_LOCK_TABLE_REPLY, Wire().I(3).I(0)), 0);
    EXPECT_EQ(Table(3)->locked, 0);
    EXPECT_EQ(Deliver(MSG_TABLE_LOCK_CHANGED, Wire().I(999).I(1)), 0);  // no such table
    EXPECT_EQ(Deliver(MSG_LOCK_TABLE_REPLY, Wire().I(3)), 0);           // short: nothing
    EXPECT_EQ(Table(3)->locked, 0);
}

TEST_F(JoinTest, ThePasswordGoesToTheTableItWasAskedFor)
{
    Deliver(MSG_TABLE_LOCK_CHANGED, Wire().I(3).I(1));
    SelectTable(3);
    PressTable();  // a locked table asks for its password
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(lobby->GetPasswordRow(), 3);
    SelectTable(5);  // automatic play moves the selection meanwhile
    lobby->OnPasswordEntered(1, u"secret", 0);
    ASSERT_EQ(SentIds(), (std::vector<std::string>{"e0001003"}));
    TRVJoinTableMsg join = LastJoin();
    EXPECT_EQ(join.tableId, 3);
    EXPECT_EQ(join.passwordFlag, 1);
    EXPECT_EQ(Text(join.password), u"secret");

    // A wrong password's refusal never shows the password.
    Reply(-3);
    for (int i = 0; i < lobby->GetNoticeLines().GetSize(); ++i)
        EXPECT_EQ(Text(lobby->GetNoticeLines()[i].text).find(u"secret"), std::u16string::npos);

    // Locking: mode 2 for the row the lock command was given on.
    lobby->OnCommand(2043, NODEEVT_ACTIVATED, 0);
    SelectTable(6);
    lobby->OnPasswordEntered(2, u"pw", 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Send e0001021 16"}));
    EXPECT_EQ(Bytes(hub->lastBody), Bytes(Wire().I(5).I(1).S(u"pw")));
    lobby->OnPasswordEntered(3, u"pw", 0);
    EXPECT_TRUE(Sent().empty());
}
