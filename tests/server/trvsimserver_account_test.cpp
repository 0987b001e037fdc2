// Balance and chip exchange, rankings, charge information and user pages.
#include <climits>

#include "servertest.h"

namespace {

class AccountTest : public ServerTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the logins, which need its server.
        ServerTest::SetUp();
        ana = &LoggedIn(11, u"Ana");
        bob = &LoggedIn(12, u"Bob");
        // Drops what the logins left in the inboxes, so that a test counts only the messages it
        // causes.
        ClearAll();
    }
    // Finds the account by id on each call and returns the room's own record, so the figures are
    // current. The client's account must still exist, since FindUser gives -1 for an unknown id.
    const TRVSimUser& User(const FakeClient& c) const
    {
        return server->GetRoom().GetUser(server->GetRoom().FindUser(c.user));
    }
    // The balance passed is the one the client claims to end up with, not the amount to exchange.
    // Clearing first ensures that the reply read belongs to this request; other clients' inboxes
    // are left to the caller.
    static int Exchange(FakeClient& c, int mode, int balance)
    {
        TRVExchangeMsg m;
        m.mode = mode;
        m.balance = balance;
        c.Clear();
        EXPECT_EQ(c.Send(MSG_EXCHANGE, m), 0);
        return c.Get<TRVExchangeReplyMsg>(MSG_EXCHANGE_REPLY).result;
    }

    FakeClient* ana = nullptr;
    FakeClient* bob = nullptr;
};

}  // namespace

TEST_F(AccountTest, TheServerComputesEveryExchangeFromItsOwnFigures)
{
    // Start: balance 50, chips 2000; 100 chips per unit bought, 120 per unit sold.
    const int REFUSED = TRVAccountService::EXCHANGE_REFUSED;
    // The cases share one account and run in order, each starting from the figures the last one
    // left. Selling up to 66 is 16 units, 16 * 120 = 1920 of the 1960 chips, leaving 40; claiming
    // 67 would take 2040. The extreme claims must be refused although 48 - INT_MIN, and 120 times
    // the units up to INT_MAX, do not fit an int.
    struct Case {
        const char* what;
        int mode;
        int claimed;  // the resulting balance the client says it expects
        int result;
        int balance;  // the server's figures afterwards
        int chips;
    } cases[] = {
        {"buy two units", EXCHANGE_BUY_CHIPS, 48, EXCHANGE_BUY_CHIPS, 48, 2200},
        {"buy claiming a higher balance", EXCHANGE_BUY_CHIPS, 60, REFUSED, 48, 2200},
        {"buy nothing", EXCHANGE_BUY_CHIPS, 48, REFUSED, 48, 2200},
        {"buy more than the balance", EXCHANGE_BUY_CHIPS, -10, REFUSED, 48, 2200},
        {"buy with the lowest claim", EXCHANGE_BUY_CHIPS, INT_MIN, REFUSED, 48, 2200},
        {"sell two units", EXCHANGE_SELL_CHIPS, 50, EXCHANGE_SELL_CHIPS, 50, 1960},
        {"sell claiming a lower balance", EXCHANGE_SELL_CHIPS, 40, REFUSED, 50, 1960},
        {"sell more chips than held", EXCHANGE_SELL_CHIPS, 67, REFUSED, 50, 1960},
        {"sell every chip there is", EXCHANGE_SELL_CHIPS, 66, EXCHANGE_SELL_CHIPS, 66, 40},
        {"sell with the highest claim", EXCHANGE_SELL_CHIPS, INT_MAX, REFUSED, 66, 40},
        {"unknown mode", 5, 0, REFUSED, 66, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the change message from an earlier accepted case would be counted against
        // a refused one.
        bob->Clear();
        EXPECT_EQ(Exchange(*ana, c.mode, c.claimed), c.result);
        // An accepted exchange answers with its own mode as the result.
        bool done = c.result == c.mode;
        // A refusal carries the result alone in 4 bytes; balance and chips follow only on success,
        // so they are read only then.
        EXPECT_EQ(ana->LastBody(MSG_EXCHANGE_REPLY)->size(), done ? 12u : 4u);
        if (done) {
            auto reply = ana->Get<TRVExchangeReplyMsg>(MSG_EXCHANGE_REPLY);
            EXPECT_EQ(reply.balance, c.balance);
            EXPECT_EQ(reply.chips, c.chips);
            EXPECT_EQ(bob->Get<TRVChipsChangedMsg>(MSG_CHIPS_CHANGED).chips, c.chips);
        } else {
            EXPECT_EQ(bob->Count(MSG_CHIPS_CHANGED), 0);
        }
        // Checked after refusals too, which must leave both figures as they were.
        EXPECT_EQ(User(*ana).balance, c.balance);
        EXPECT_EQ(User(*ana).chips, c.chips);
    }
    // The balance answer and a new connection see the same figures.
    ana->Clear();
    ASSERT_EQ(ana->SendEmpty(MSG_GET_BALANCE), 0);
    EXPECT_EQ(ana->Get<TRVValueMsg>(MSG_BALANCE).value, 66);
    server->Disconnect(ana->handle);
    FakeClient& back = LoggedIn(11, u"Ana");
    EXPECT_EQ(back.Get<TRVValueMsg>(MSG_BALANCE).value, 66);
    EXPECT_EQ(back.Get<TRVLoginReplyMsg>(MSG_LOGIN_REPLY).statistics[TRVRoom::STAT_CHIPS], 40);
}

TEST_F(AccountTest, NoExchangeDuringAGameOrWithoutTheAccountFeature)
{
    ASSERT_EQ(Sit(*ana, 0), 0);
    ASSERT_EQ(Sit(*bob, 0), 0);
    Advance(Quiet().gameStartDelayMs);
    // A claim of 49 buys one unit from the starting 50, an otherwise acceptable exchange, so the
    // running game is what stops it.
    EXPECT_EQ(Exchange(*ana, EXCHANGE_BUY_CHIPS, 49), TRVAccountService::EXCHANGE_BUSY);

    TRVServerConfig c = Quiet();
    c.accountFeature = 0;
    Start(c);
    FakeClient& cy = LoggedIn(13, u"Cy");
    EXPECT_EQ(cy.Get<TRVLoginReplyMsg>(MSG_LOGIN_REPLY).accountFeature, 0);
    EXPECT_EQ(Exchange(cy, EXCHANGE_BUY_CHIPS, 49), TRVAccountService::EXCHANGE_REFUSED);
}

TEST_F(AccountTest, RankingsListTheRoomsBestByEachPeriod)
{
    TRVServerConfig c = Quiet();
    // Twelve bots fill the five places that each period's ranking lists.
    c.botCount = 12;
    Start(c);
    FakeClient& cy = LoggedIn(13, u"Cy");
    auto ranking = cy.Get<TRVRankingMsg>(MSG_RANKING);
    const TRVRoom& room = server->GetRoom();
    for (int r = TRVRoom::RANK_WEEK; r <= TRVRoom::RANK_TOTAL; ++r) {
        std::vector<int> top = room.Top(r, 5);
        ASSERT_EQ(top.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            // The rows lie in one flat array, five to a period: period 1, place 2 is row 5 * 1 + 2
            // = 7.
            const auto& row = ranking.rows[5 * r + i];
            EXPECT_EQ(Text(row.name), Text(room.GetUser(top[i]).name));
            EXPECT_EQ(row.score, TRVRoom::Cash(room.GetUser(top[i]), r));
            // The first place has no row above it in its own period; the row before belongs to
            // another ranking.
            if (i > 0) {
                EXPECT_LE(row.score, ranking.rows[5 * r + i - 1].score);
            }
        }
    }
    cy.Clear();
    ASSERT_EQ(cy.SendEmpty(MSG_GET_MY_RANK), 0);
    int own = room.FindUser(cy.user);
    // The rank sent to the client is the one by total winnings, not by week or month.
    EXPECT_EQ(cy.Get<TRVValueMsg>(MSG_MY_RANK).value, room.Rank(own, TRVRoom::RANK_TOTAL));
    // Every account holds a place of its own.
    std::vector<int> seen;
    for (int i = 0; i < room.GetUserCount(); ++i) seen.push_back(room.Rank(i, TRVRoom::RANK_MONTH));
    // Sorted, the places must read 1, 2, 3 and so on. A shared place such as 1, 2, 2, 4 fails at
    // the third entry.
    std::sort(seen.begin(), seen.end());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i) + 1);
}

TEST_F(AccountTest, UserPagesNameTheUserOrTheMissingPage)
{
    const TOVString base = Quiet().webBase;
    TRVUserIdLowFirstMsg ask;
    ask.user = bob->user;
    ASSERT_EQ(ana->Send(MSG_GET_USER_PAGE, ask), 0);
    // Bob's id is TOVId(12, 0), and the page name puts its second part first, giving 0-12.
    EXPECT_EQ(Text(ana->Get<TRVTextMsg>(MSG_USER_PAGE).text), Text(base + u"/Users/0-12.htm"));
    // No account has this id, yet the server still answers, with the address of a fixed page. The
    // inbox is not cleared in between, so Get must return the later of the two replies.
    ask.user = TOVId(4242, 7);
    ASSERT_EQ(ana->Send(MSG_GET_USER_PAGE, ask), 0);
    EXPECT_EQ(Text(ana->Get<TRVTextMsg>(MSG_USER_PAGE).text), Text(base + u"/Users/none.htm"));
}
