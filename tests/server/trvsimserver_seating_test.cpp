// Joining, leaving and locking tables; games beginning and ending; the seam
// where the table's game plugs in.
#include "recordinggame.h"
#include "servertest.h"
#include "timedgames.h"
#include "trvpktids.h"

namespace {

// Games of the stand-in last exactly this long here.
constexpr int GAME_MS = 10000;

// Starts each test with Ana and Bob logged in, unseated and with empty inboxes, on a server whose
// games come from TimedGames. Tests seat them with Sit, let the start delay pass with Advance and
// then compare what each client heard with what the room holds. One test puts in a game of its own
// to watch the calls the server makes to it.
class SeatingTest : public ServerTest {
protected:
    void SetUp() override
    {
        TRVServerConfig c = Quiet();
        // Equal bounds leave the length of a game no room to vary, so tests can advance by exactly
        // GAME_MS.
        c.gameMinMs = c.gameMaxMs = GAME_MS;
        Start(c);
        // Belongs after Start, because the factory is set on the server that Start creates.
        server->SetGameFactory(TimedGames(c));
        ana = &LoggedIn(11, u"Ana");
        bob = &LoggedIn(12, u"Bob");
        ClearAll();
    }
    // Only for a table that exists, since the pointer is used unchecked.
    int UsersAt(int table) const { return server->GetRoom().GetTable(table)->UserCount(); }
    // Goes from id to index to user at each call, so it reads the state of the moment. The user
    // has to be known to the room.
    const TRVSimUser& User(const FakeClient& c) const
    {
        return server->GetRoom().GetUser(server->GetRoom().FindUser(c.user));
    }

    FakeClient* ana = nullptr;
    FakeClient* bob = nullptr;
};

}  // namespace

TEST_F(SeatingTest, JoiningAFreeSeatMakesTheFirstUserOwnerAndTellsEverybody)
{
    EXPECT_EQ(Sit(*ana, 5), TRVSeatingService::JOIN_OK);
    auto reply = ana->Get<TRVJoinTableReplyMsg>(MSG_JOIN_TABLE_REPLY);
    EXPECT_EQ(reply.tableId, 5);
    EXPECT_EQ(reply.user, ana->user);
    EXPECT_EQ(reply.ownerFlag, 1);
    // The joiner hears the announcement too, besides its own reply. The seat really given is read
    // from the announcement, while the reply tells about ownership.
    for (FakeClient* c : {ana, bob}) {
        auto sat = c->Get<TRVUserSatDownMsg>(MSG_USER_SAT_DOWN);
        EXPECT_EQ(sat.tableId, 5);
        EXPECT_EQ(sat.user, ana->user);
        EXPECT_EQ(Text(sat.name), u"Ana");
        EXPECT_EQ(sat.seat, 0);
    }
    // Bob still believes seat 0 is free: he gets the lowest free seat instead.
    EXPECT_EQ(Sit(*bob, 5, 0), 0);
    EXPECT_EQ(bob->Get<TRVJoinTableReplyMsg>(MSG_JOIN_TABLE_REPLY).ownerFlag, 0);
    EXPECT_EQ(bob->Get<TRVUserSatDownMsg>(MSG_USER_SAT_DOWN).seat, 1);
    EXPECT_EQ(User(*bob).status, USER_STATUS_SEATED);
}

TEST_F(SeatingTest, RefusedJoinsLeaveTheUserWhereItWas)
{
    // Table 7 full, table 8 locked by its owner, table 9 held by somebody who
    // blocks Bob, table 10 by somebody Bob blocks.
    for (uint32_t i = 0; i < 4; ++i) ASSERT_EQ(Sit(LoggedIn(20 + i, u"Full"), 7), 0);
    FakeClient& owner = LoggedIn(30, u"Owner");
    ASSERT_EQ(Sit(owner, 8), 0);
    TRVLockTableMsg lock;
    lock.tableId = 8;
    lock.password = u"pw";
    ASSERT_EQ(owner.Send(MSG_LOCK_TABLE, lock), 0);
    FakeClient& blocker = LoggedIn(31, u"Blocker");
    ASSERT_EQ(Sit(blocker, 9), 0);
    TRVUserIdLowFirstMsg block;
    block.user = bob->user;
    ASSERT_EQ(blocker.Send(MSG_BLOCK_USER, block), 0);
    FakeClient& blocked = LoggedIn(32, u"Blocked");
    ASSERT_EQ(Sit(blocked, 10), 0);
    // The same message now goes the other way, from Bob. A block has to keep the two apart
    // whichever of them made it.
    block.user = blocked.user;
    ASSERT_EQ(bob->Send(MSG_BLOCK_USER, block), 0);
    // Bob needs a seat before the refused joins, or it could not be seen that they leave him
    // there.
    ASSERT_EQ(Sit(*bob, 2), 0);

    struct Case {
        // Tables run from 0 to 39, so 40 and -1 lie just outside.
        int table;
        // "PW" is refused where "pw" is right, so capitals matter.
        const char16_t* password;
        int result;
    } cases[] = {
        {7, nullptr, TRVSeatingService::JOIN_FULL},
        {8, nullptr, TRVSeatingService::JOIN_BAD_PASSWORD},
        {8, u"wrong", TRVSeatingService::JOIN_BAD_PASSWORD},
        {8, u"PW", TRVSeatingService::JOIN_BAD_PASSWORD},
        {9, nullptr, TRVSeatingService::JOIN_BLOCKED},
        {10, nullptr, TRVSeatingService::JOIN_BLOCKED},
        {40, nullptr, TRVSeatingService::JOIN_INVALID},
        {-1, nullptr, TRVSeatingService::JOIN_INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ClearAll();
        EXPECT_EQ(Sit(*bob, c.table, 0, c.password), c.result);
        // The refusal carries no owner flag.
        EXPECT_EQ(bob->LastBody(MSG_JOIN_TABLE_REPLY)->size(), 16u);
        EXPECT_EQ(User(*bob).tableId, 2);
        // The join has to be checked before Bob gives up his seat. Standing him up first would
        // show here as a message to the others, even if he were put back.
        for (auto& other : clients) EXPECT_EQ(other->Count(MSG_USER_SAT_DOWN) + other->Count(MSG_USER_STOOD_UP), 0);
    }
    // The right password works after three wrong ones, so failed tries do not shut anybody out.
    EXPECT_EQ(Sit(*bob, 8, 0, u"pw"), 0);
    EXPECT_EQ(User(*bob).tableId, 8);
}

TEST_F(SeatingTest, MovingToAnotherTableStandsUpFirstAndPassesTheOwnership)
{
    // Ana sits first and so owns table 4, which makes her move a change of owner as well.
    ASSERT_EQ(Sit(*ana, 4), 0);
    ASSERT_EQ(Sit(*bob, 4), 0);
    ClearAll();
    ASSERT_EQ(Sit(*ana, 6), 0);
    // Bob hears the move from the table left behind: Ana stands up, table 4 gets its new list of
    // users, and only then does she sit down at 6.
    EXPECT_EQ(bob->Ids(), (std::vector<uint32_t>{MSG_USER_STOOD_UP, PKT_TABLE_USERS, MSG_USER_SAT_DOWN}));
    auto stood = bob->Get<TRVUserStoodUpMsg>(MSG_USER_STOOD_UP);
    EXPECT_EQ(stood.tableId, 4);
    EXPECT_EQ(stood.user, ana->user);
    EXPECT_EQ(stood.hasTail, 1);
    EXPECT_EQ(stood.newOwnerFlag, 1);
    EXPECT_EQ(stood.newOwner, bob->user);
    // The room keeps the owner as an index into its users, not as an id.
    EXPECT_EQ(server->GetRoom().GetTable(4)->owner, server->GetRoom().FindUser(bob->user));
    EXPECT_EQ(UsersAt(4), 1);
    EXPECT_EQ(UsersAt(6), 1);
}

TEST_F(SeatingTest, LeavingTheLastSeatOpensALockedTable)
{
    ASSERT_EQ(Sit(*ana, 4), 0);
    TRVLockTableMsg lock;
    lock.tableId = 4;
    lock.password = u"secret";
    ASSERT_EQ(ana->Send(MSG_LOCK_TABLE, lock), 0);
    ClearAll();
    TRVValueMsg leave;
    leave.value = 5;  // not Ana's table: nothing happens
    ASSERT_EQ(ana->Send(MSG_LEAVE_TABLE, leave), 0);
    EXPECT_EQ(bob->inbox.size(), 0u);
    leave.value = 4;
    ASSERT_EQ(ana->Send(MSG_LEAVE_TABLE, leave), 0);
    // The lock goes only after the last user has stood up. Otherwise the empty table would keep a
    // password that nobody there could lift.
    EXPECT_EQ(bob->Ids(), (std::vector<uint32_t>{MSG_USER_STOOD_UP, MSG_TABLE_LOCK_CHANGED}));
    // Nobody is left to take over, so no new owner is named.
    EXPECT_EQ(bob->Get<TRVUserStoodUpMsg>(MSG_USER_STOOD_UP).newOwnerFlag, 0);
    EXPECT_EQ(bob->Get<TRVTableLockMsg>(MSG_TABLE_LOCK_CHANGED).locked, 0);
    EXPECT_EQ(User(*ana).status, USER_STATUS_IDLE);
    EXPECT_EQ(Sit(*bob, 4), 0);  // no password any more
}

TEST_F(SeatingTest, OnlyTheOwnerLocksItsTableWithASensiblePassword)
{
    ASSERT_EQ(Sit(*ana, 4), 0);
    ASSERT_EQ(Sit(*bob, 4), 0);
    struct Case {
        FakeClient* who;
        int table;
        // Lengths 1 to 32 are allowed: the empty one and 33 are refused, 32 is accepted.
        std::u16string password;
        // Serves as the expected answer and also as the number of announcements, since the others
        // hear of a lock only when it takes hold. The one case with 1 has to stay last, because
        // the lock remains and the refused cases expect an open table 4.
        int locked;
    } cases[] = {
        {bob, 4, u"pw", 0},                        // not the owner
        {ana, 5, u"pw", 0},                        // not its table
        {ana, 4, u"", 0},                          // no password
        {ana, 4, std::u16string(33, u'x'), 0},     // too long
        {ana, 4, std::u16string(32, u'x'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.size());
        ClearAll();
        TRVLockTableMsg lock;
        lock.tableId = c.table;
        lock.password = c.password.c_str();
        ASSERT_EQ(c.who->Send(MSG_LOCK_TABLE, lock), 0);
        // A refusal is answered as well, with the table that was asked for and locked at 0.
        auto reply = c.who->Get<TRVTableLockMsg>(MSG_LOCK_TABLE_REPLY);
        EXPECT_EQ(reply.tableId, c.table);
        EXPECT_EQ(reply.locked, c.locked);
        FakeClient* other = c.who == ana ? bob : ana;
        EXPECT_EQ(other->Count(MSG_TABLE_LOCK_CHANGED), c.locked);
        EXPECT_EQ(server->GetRoom().GetTable(4)->locked, c.locked);
    }
}

TEST_F(SeatingTest, TablesAreListedByWhetherAGameRuns)
{
    ASSERT_EQ(Sit(*ana, 1), 0);
    ASSERT_EQ(Sit(*bob, 1), 0);
    ASSERT_EQ(Sit(LoggedIn(13, u"Cy"), 30), 0);
    Advance(Quiet().gameStartDelayMs);
    ASSERT_TRUE(server->GetRoom().GetTable(1)->game);
    ana->Clear();
    ASSERT_EQ(ana->SendEmpty(MSG_GET_TABLES), 0);
    auto list = ana->Get<TRVTableListMsg>(MSG_TABLE_LIST);
    // Each list has exactly one entry, so tables without users appear in neither. Cy waits alone
    // at 30, where no game can begin.
    ASSERT_EQ(list.running.GetSize(), 1);
    EXPECT_EQ(list.running[0].tableId, 1);
    ASSERT_EQ(list.running[0].users.GetSize(), 2);
    EXPECT_EQ(list.running[0].users[0], ana->user);
    ASSERT_EQ(list.waiting.GetSize(), 1);
    EXPECT_EQ(list.waiting[0].tableId, 30);
}

TEST_F(SeatingTest, AGameBeginsAfterTheDelayWithTwoSeatedAndEndsOnItsTimer)
{
    const TRVServerConfig c = Quiet();
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    ClearAll();
    // Stops 100 ms short of the start, so that a game beginning early is caught; the next step
    // completes the delay.
    Advance(c.gameStartDelayMs - 100);
    EXPECT_EQ(ana->Count(MSG_GAME_BEGIN), 0);
    Advance(100);
    for (FakeClient* cl : {ana, bob}) {
        auto begin = cl->Get<TRVGameBeginMsg>(MSG_GAME_BEGIN);
        EXPECT_EQ(begin.tableId, 3);
        ASSERT_EQ(begin.players.GetSize(), 2);
        EXPECT_EQ(begin.players[0].user, ana->user);
        EXPECT_EQ(Text(begin.players[1].name), u"Bob");
    }
    EXPECT_EQ(User(*ana).status, USER_STATUS_PLAYING);
    EXPECT_EQ(server->GetSession(ana->handle)->inGame, 1);
    // Taken while the game runs, to compare with the sum after it: chips may change hands but not
    // appear or vanish.
    int before = User(*ana).chips + User(*bob).chips;

    ClearAll();
    Advance(GAME_MS);
    auto ended = ana->Get<TRVTableUsersMsg>(MSG_GAME_ENDED);
    EXPECT_EQ(ended.tableId, 3);
    EXPECT_EQ(ended.users.GetSize(), 2);
    EXPECT_EQ(User(*ana).status, USER_STATUS_SEATED);
    // Goes from 0 to 1 with the first game played to its end.
    EXPECT_EQ(User(*ana).infoValue, 1);
    // The stand-in game moved chips from one to the other and said so.
    EXPECT_EQ(User(*ana).chips + User(*bob).chips, before);
    // Ana gets both messages of the transfer between the two players.
    EXPECT_EQ(ana->Count(MSG_CHIPS_CHANGED), 2);
    // The players stay, so the next game follows.
    ClearAll();
    Advance(c.gameStartDelayMs);
    EXPECT_EQ(ana->Count(MSG_GAME_BEGIN), 1);
}

TEST_F(SeatingTest, AGameBeginsForItsPlayersAndIsAnnouncedAsStartedToTheRestOfTheRoom)
{
    FakeClient& cy = LoggedIn(13, u"Cy");
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    ClearAll();
    Advance(Quiet().gameStartDelayMs);
    // One event, two messages: those at the table get MSG_GAME_BEGIN and the rest of the room
    // MSG_GAME_STARTED, and nobody gets both.
    EXPECT_EQ(ana->Count(MSG_GAME_STARTED), 0);
    EXPECT_EQ(bob->Count(MSG_GAME_BEGIN), 1);
    EXPECT_EQ(cy.Count(MSG_GAME_BEGIN), 0);
    auto started = cy.Get<TRVTableUsersMsg>(MSG_GAME_STARTED);
    EXPECT_EQ(started.tableId, 3);
    ASSERT_EQ(started.users.GetSize(), 2);
    EXPECT_EQ(started.users[0], ana->user);
    EXPECT_EQ(started.users[1], bob->user);
}

TEST_F(SeatingTest, NoGameBeginsWhenTheSecondUserLeavesBeforeTheDelay)
{
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    TRVValueMsg leave;
    leave.value = 3;
    ASSERT_EQ(bob->Send(MSG_LEAVE_TABLE, leave), 0);
    ClearAll();
    // Waits twice the delay, so a start that was merely late would show too.
    Advance(Quiet().gameStartDelayMs * 2);
    EXPECT_EQ(ana->Count(MSG_GAME_BEGIN), 0);
}

TEST_F(SeatingTest, APlayerLeavingTheGameIsToldToTheOthersAndEndsAGameOfTwo)
{
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    Advance(Quiet().gameStartDelayMs);
    ClearAll();
    ASSERT_EQ(ana->SendEmpty(MSG_LEAVE_GAME), 0);
    EXPECT_EQ(bob->Get<TRVUserIdMsg>(MSG_PLAYER_LEFT).user, ana->user);
    EXPECT_EQ(ana->Count(MSG_PLAYER_LEFT), 0);
    // The departure is told at once, within Send. The end of the game is looked for after time has
    // moved on, since the game is asked whether it is over as the server ticks.
    Advance(100);
    EXPECT_EQ(bob->Count(MSG_GAME_ENDED), 1);
    EXPECT_FALSE(server->GetRoom().GetTable(3)->game);
}

TEST_F(SeatingTest, TheTableGamePlugsInThroughTheFactory)
{
    // The test and the game share this record: the test sets over and refuse to steer the game,
    // and reads players, packets and left to see what it was told.
    Recorder rec;
    server->SetGameFactory([&rec](TRVTableGameHost& host) { return std::make_unique<RecordingGame>(host, rec); });
    FakeClient& cy = LoggedIn(13, u"Cy");
    // Bob sits down first but in the higher seat, so joining order and seat order differ and the
    // list of players shows which one is used.
    ASSERT_EQ(Sit(*bob, 3, 2), 0);
    ASSERT_EQ(Sit(*ana, 3, 0), 0);
    ClearAll();
    Advance(Quiet().gameStartDelayMs);
    ASSERT_EQ(rec.players, (std::vector<TOVId>{ana->user, bob->user}));  // seat order
    EXPECT_EQ(ana->Count(0x10001), 1);

    // Packets of players reach the game; those of others do not.
    EXPECT_EQ(bob->SendRaw(0x1007, Bytes{0, 0, 0, 0}), 0);
    // Cy is not in the game, so his packet is ignored with 0 and he stays connected.
    EXPECT_EQ(cy.SendRaw(0x1002, Bytes()), 0);
    EXPECT_EQ(rec.packets, std::vector<uint32_t>{0x1007});

    // The game ends when it says so, not before.
    Advance(GAME_MS * 2);
    // Twice GAME_MS goes by without an end, so the length set in the configuration does not bind a
    // game from another factory.
    EXPECT_EQ(ana->Count(MSG_GAME_ENDED), 0);
    rec.over = 1;
    Advance(100);
    EXPECT_EQ(ana->Count(MSG_GAME_ENDED), 1);

    // A packet the game calls malformed drops its sender, and the game hears who left.
    rec.over = 0;
    Advance(Quiet().gameStartDelayMs);
    rec.refuse = 1;
    EXPECT_EQ(bob->SendRaw(0x1003, Bytes{9}), -1);
    EXPECT_EQ(rec.left, std::vector<TOVId>{bob->user});
    EXPECT_EQ(server->GetRoom().FindOnlineUser(bob->user), -1);
}

// The lobby leaves a table of two without telling the server: the server keeps it.
TEST_F(SeatingTest, AClientThatLeavesATableOfTwoSilentlyStaysSeatedAndIsTakenToItsGame)
{
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    ClearAll();
    Advance(Quiet().gameStartDelayMs - 100);
    // The room still has Ana in her seat, and she has been sent nothing that says otherwise.
    EXPECT_EQ(User(*ana).tableId, 3);
    EXPECT_EQ(User(*ana).status, USER_STATUS_SEATED);
    EXPECT_EQ(UsersAt(3), 2);
    EXPECT_TRUE(ana->Ids().empty());
    // The last 100 ms complete the delay, and Ana is named as a player like anybody else.
    Advance(100);
    auto begin = ana->Get<TRVGameBeginMsg>(MSG_GAME_BEGIN);
    EXPECT_EQ(begin.tableId, 3);
    ASSERT_EQ(begin.players.GetSize(), 2);
    EXPECT_EQ(begin.players[0].user, ana->user);
}

TEST_F(SeatingTest, AfterASilentLeaveAJoinElsewhereStandsUpFirstAndAStrayLeaveChangesNothing)
{
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    ClearAll();
    // A leave for a table it does not sit at.
    TRVValueMsg leave;
    leave.value = 5;
    ASSERT_EQ(ana->Send(MSG_LEAVE_TABLE, leave), 0);
    // A leave counts only for the table the user really sits at; one for table 5 is accepted but
    // moves nobody and tells nobody.
    EXPECT_TRUE(ana->Ids().empty());
    EXPECT_TRUE(bob->Ids().empty());
    EXPECT_EQ(User(*ana).tableId, 3);
    EXPECT_EQ(UsersAt(3), 2);

    ASSERT_EQ(Sit(*ana, 6), 0);
    // The new table's users follow the seating change (a lobby drops them).
    EXPECT_EQ(ana->Ids(),
              (std::vector<uint32_t>{MSG_USER_STOOD_UP, MSG_JOIN_TABLE_REPLY, MSG_USER_SAT_DOWN, PKT_TABLE_USERS}));
    EXPECT_EQ(ana->Get<TRVUserStoodUpMsg>(MSG_USER_STOOD_UP).tableId, 3);
    EXPECT_EQ(ana->Get<TRVJoinTableReplyMsg>(MSG_JOIN_TABLE_REPLY).user, ana->user);
    EXPECT_EQ(ana->Get<TRVUserSatDownMsg>(MSG_USER_SAT_DOWN).tableId, 6);
    // One user at each table: the old seat was really given up, and Ana is not counted twice.
    EXPECT_EQ(UsersAt(3), 1);
    EXPECT_EQ(UsersAt(6), 1);
}
