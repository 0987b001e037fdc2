// The room's accounts: found by id, ranked after every change of the winnings,
// and bounded, the idle ones giving way first.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "servertest.h"
#include "trvroom.h"

namespace {

TRVSimUser Account(uint32_t low, int totalCash, int64_t lastSeenMs = 0)
{
    TRVSimUser u;
    u.id = TOVId(low, 0);
    u.totalCash = totalCash;
    u.lastSeenMs = lastSeenMs;
    return u;
}

}  // namespace

TEST(Room, RankingsFollowEveryChangeAndTiesGoToTheOlderAccount)
{
    TRVRoom room;
    int a = room.AddUser(Account(1, 50));
    int b = room.AddUser(Account(2, 50));
    int c = room.AddUser(Account(3, 10));
    EXPECT_EQ(room.Top(TRVRoom::RANK_TOTAL, 5), (std::vector<int>{a, b, c}));
    room.AddWinnings(c, 41);
    EXPECT_EQ(room.Top(TRVRoom::RANK_TOTAL, 2), (std::vector<int>{c, a}));
    EXPECT_EQ(room.Rank(b, TRVRoom::RANK_TOTAL), 3);
    room.AddWinnings(a, -100);
    EXPECT_EQ(room.Rank(a, TRVRoom::RANK_TOTAL), 3);
    EXPECT_EQ(room.GetUser(a).chips, -100) << "the chips move with the winnings";
    // The week and month rankings move alike; everybody is even there but c.
    EXPECT_EQ(room.Top(TRVRoom::RANK_WEEK, 3), (std::vector<int>{c, b, a}));
}

TEST(Room, ANewAccountBeyondTheLimitTakesThePlaceOfTheLongestIdle)
{
    TRVRoom room;
    room.SetAccountLimit(3);
    TRVSimUser bot = Account(1, 0);
    bot.isBot = 1;
    TRVSimUser connected = Account(2, 0);
    connected.client = 7;
    room.AddUser(bot);
    room.AddUser(connected);
    int idle = room.AddUser(Account(3, 900, 500));
    EXPECT_EQ(room.AddUser(Account(4, 0)), idle);
    EXPECT_EQ(room.GetUserCount(), 3);
    EXPECT_EQ(room.FindUser(TOVId(3, 0)), -1);
    EXPECT_EQ(room.FindUser(TOVId(4, 0)), idle);
    EXPECT_EQ(room.Rank(idle, TRVRoom::RANK_TOTAL), 3) << "the newest account is last among equals";

    // Of two idle accounts the one seen longer ago goes; with none idle the account is refused.
    room.GetUser(idle).lastSeenMs = 800;
    room.GetUser(room.FindUser(TOVId(2, 0))).client = 0;
    room.GetUser(room.FindUser(TOVId(2, 0))).lastSeenMs = 700;
    EXPECT_GE(room.AddUser(Account(5, 0)), 0);
    EXPECT_EQ(room.FindUser(TOVId(2, 0)), -1);
    EXPECT_GE(room.FindUser(TOVId(4, 0)), 0);
    room.GetUser(room.FindUser(TOVId(4, 0))).client = 8;
    room.GetUser(room.FindUser(TOVId(5, 0))).online = 1;
    EXPECT_EQ(room.AddUser(Account(6, 0)), -1);
}

// Hand after hand of winnings with nobody asking for a ranking: the room's note of
// what changed stays small, and the rankings asked for at last are still right.
TEST(Room, WinningsWithoutRankingQueriesKeepTheChangeNoteSmall)
{
    for (int accounts : {10, 200}) {
        TRVRoom room;
        for (int i = 0; i < accounts; ++i) room.AddUser(Account(static_cast<uint32_t>(i + 1), 0));
        for (int hand = 0; hand < 5000; ++hand) {
            room.AddWinnings(hand % accounts, (hand * 37) % 101 - 50);
            ASSERT_LE(room.GetPendingChanges(), 64u) << accounts << " accounts, hand " << hand;
        }
        std::vector<int> best(static_cast<size_t>(accounts));
        for (int i = 0; i < accounts; ++i) best[static_cast<size_t>(i)] = i;
        std::stable_sort(best.begin(), best.end(), [&](int a, int b) {
            return room.GetUser(a).totalCash > room.GetUser(b).totalCash;
        });
        EXPECT_EQ(room.Top(TRVRoom::RANK_TOTAL, accounts), best) << accounts << " accounts";
        EXPECT_EQ(room.Rank(best.back(), TRVRoom::RANK_WEEK), accounts) << accounts << " accounts";
    }
}

class AccountLimitTest : public ServerTest {};

TEST_F(AccountLimitTest, HellosWithNewIdsDoNotGrowTheRunPastItsLimit)
{
    TRVServerConfig c = Quiet();
    c.maxAccounts = 2;
    Start(c);
    FakeClient& ana = LoggedIn(11, u"Ana");
    FakeClient& bob = LoggedIn(12, u"Bob");
    EXPECT_EQ(server->Connect(TOVId(13, 0), TOVString(u"Cy"), nullptr), -1) << "both accounts are in use";
    server->Disconnect(bob.handle);
    Advance(100);
    server->Disconnect(ana.handle);
    FakeClient& cy = LoggedIn(13, u"Cy");
    EXPECT_EQ(server->GetRoom().GetUserCount(), 2);
    EXPECT_EQ(server->GetRoom().FindUser(TOVId(12, 0)), -1) << "Bob went first, so his account made room";
    EXPECT_EQ(cy.Get<TRVValueMsg>(MSG_BALANCE).value, c.startBalance);
}
