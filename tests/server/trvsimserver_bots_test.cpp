// Bots beyond their moves in the lobby: invitations to idle clients, bots that
// get up between hands, and clients that leave a running hand while the
// others play on.
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "servertest.h"
#include "trvbetpkts.h"
#include "trvhandendpkts.h"
#include "trvhandpkts.h"
#include "trvpktids.h"
#include "trvtableinfopkts.h"

namespace {

template <class R>
R Decode(const FakeClient::Message& m)
{
    R r;
    TRVMsgBuffer b;
    EXPECT_EQ(r.Read(b, m.body.data(), static_cast<int>(m.body.size())), 0) << std::hex << m.id;
    return r;
}

// The messages with that id, in order of arrival.
template <class R>
std::vector<R> All(const FakeClient& c, uint32_t id)
{
    std::vector<R> out;
    for (const FakeClient::Message& m : c.inbox)
        if (m.id == id) out.push_back(Decode<R>(m));
    return out;
}

// Indexes of the inbox messages with that id.
std::vector<size_t> Where(const FakeClient& c, uint32_t id)
{
    std::vector<size_t> at;
    for (size_t i = 0; i < c.inbox.size(); ++i)
        if (c.inbox[i].id == id) at.push_back(i);
    return at;
}

class BotsTest : public ServerTest {
protected:
    // A room of a few bots that keep still, so a test's clients decide what happens.
    static TRVServerConfig StillBots()
    {
        TRVServerConfig c = Quiet();
        c.botCount = 40;
        c.gameStartDelayMs = 5000;
        return c;
    }

    int EmptyTable() const
    {
        int t = 0;
        while (server->GetRoom().GetTable(t)->UserCount() > 0) ++t;
        return t;
    }

    // An online bot seated nowhere, invited to the client's table; it sits down within a few seconds.
    void InviteBot(FakeClient& c)
    {
        const TRVRoom& room = server->GetRoom();
        for (int u = 0; u < room.GetUserCount(); ++u) {
            const TRVSimUser& b = room.GetUser(u);
            if (!b.isBot || !b.online || b.tableId >= 0) continue;
            Chat(c, CHAT_KIND_INVITATION, 1, u"", b.id);
            Advance(3100);
            ASSERT_EQ(room.GetUser(u).tableId, room.GetUser(room.FindUser(c.user)).tableId);
            return;
        }
        FAIL() << "no free bot";
    }

    // How a client plays at the table, as the play screen does: it loads the
    // table when its game begins, shows a card when asked, calls, and is ready
    // after the results. leaveOn: the first message with that id makes it leave
    // the game and the table instead.
    struct Player {
        FakeClient* c;
        uint32_t leaveOn = 0;
        size_t seen = 0;
        int left = 0;
    };

    Player& Plays(FakeClient& c, uint32_t leaveOn = 0)
    {
        players.push_back(Player{&c, leaveOn});
        return players.back();
    }

    void Answer(Player& p)
    {
        FakeClient& c = *p.c;
        for (; !p.left && p.seen < c.inbox.size(); ++p.seen) {
            const FakeClient::Message m = c.inbox[p.seen];  // a copy: the answers grow the inbox
            if (m.id == p.leaveOn) {
                TRVValueMsg own;
                own.value = server->GetRoom().GetUser(server->GetRoom().FindUser(c.user)).tableId;
                EXPECT_EQ(c.SendEmpty(MSG_LEAVE_GAME), 0);
                EXPECT_EQ(c.Send(MSG_LEAVE_TABLE, own), 0);
                p.left = 1;
            } else if (m.id == MSG_GAME_BEGIN) {
                EXPECT_EQ(c.Send(PKT_JOIN_TABLE, TRVJoinFieldPkt()), 0);
            } else if (m.id == PKT_DEAL) {
                const int32_t phase = Decode<TRVDealPkt>(m).phase;
                TRVCardChoicePkt choice;
                choice.user = c.user;
                if (phase == PHASE_DEAL_TWO || phase == PHASE_DEAL_FIFTH) {
                    EXPECT_EQ(c.Send(PKT_CARD_CHOICE, choice), 0);
                }
            } else if (m.id == PKT_TURN && Decode<TRVTurnPkt>(m).actor == c.user) {
                TRVActionPkt call;
                call.action = ACTION_CALL;
                EXPECT_EQ(c.Send(PKT_ACTION, call), 0);
            } else if (m.id == PKT_RESULTS) {
                TRVUserPkt ready;
                ready.user = c.user;
                EXPECT_EQ(c.Send(PKT_READY, ready), 0);
            }
        }
    }

    // Moves the clock on in steps of 100 ms while the players answer, until done says so.
    bool Play(int ms, const std::function<bool()>& done)
    {
        for (int t = 0; t < ms; t += 100) {
            server->Tick(now += 100);
            for (Player& p : players) Answer(p);
            if (done()) return true;
        }
        return false;
    }

    // Ana, and Bob when asked, at an empty table with one bot, before their game begins.
    void SeatWithBot(int withBob)
    {
        bob = nullptr;
        table = EmptyTable();
        ana = &LoggedIn(11, u"Ana");
        ASSERT_EQ(Sit(*ana, table), 0);
        if (withBob) {
            bob = &LoggedIn(12, u"Bob");
            ASSERT_EQ(Sit(*bob, table), 0);
        }
        InviteBot(*ana);
        bot = server->GetRoom().GetUser(server->GetRoom().GetTable(table)->seats[withBob ? 2 : 1]).id;
        ClearAll();
    }

    // The games that ended at the table, as a client heard of them.
    int GamesEnded(const FakeClient& c) const
    {
        int n = 0;
        for (const TRVTableUsersMsg& e : All<TRVTableUsersMsg>(c, MSG_GAME_ENDED)) n += e.tableId == table;
        return n;
    }

    std::deque<Player> players;  // a deque: a player's reference outlives the next one's push
    FakeClient* ana = nullptr;
    FakeClient* bob = nullptr;
    TOVId bot;
    int table = -1;
};

}  // namespace

TEST_F(BotsTest, ABotAtAWaitingTableInvitesAnIdleClientAtTheConfiguredInterval)
{
    for (int interval : {0, 10000}) {
        SCOPED_TRACE(interval);
        TRVServerConfig c = StillBots();
        c.botInviteIntervalMs = interval;
        Start(c);
        FakeClient& idle = LoggedIn(11, u"Ana");
        FakeClient& seated = LoggedIn(12, u"Bob");
        ASSERT_EQ(Sit(seated, EmptyTable()), 0);
        ClearAll();
        Advance(9900);
        EXPECT_EQ(idle.Count(MSG_CHAT_MESSAGE), 0) << "not before the first interval";
        Advance(15000);
        const std::vector<size_t> lines = Where(idle, MSG_CHAT_MESSAGE);
        ASSERT_EQ(lines.size(), interval ? 2u : 0u);
        EXPECT_EQ(seated.Count(MSG_CHAT_MESSAGE), 0) << "a seated client is not invited";
        for (size_t at : lines) {
            // As a client's invitation: the inviter's entry first, then the line.
            ASSERT_GT(at, 0u);
            ASSERT_EQ(idle.inbox[at - 1].id, MSG_USER_INFO);
            auto info = Decode<TRVUserInfoMsg>(idle.inbox[at - 1]);
            auto line = Decode<TRVChatMsg>(idle.inbox[at]);
            EXPECT_EQ(line.kind, CHAT_KIND_INVITATION);
            EXPECT_EQ(line.sender, info.user);
            EXPECT_EQ(line.target, idle.user);
            const TRVRoom& room = server->GetRoom();
            const TRVSimUser& inviter = room.GetUser(room.FindUser(info.user));
            EXPECT_TRUE(inviter.isBot);
            EXPECT_EQ(info.tableId, inviter.tableId);
            ASSERT_NE(room.GetTable(info.tableId), nullptr) << "the inviter sits at a table";
            EXPECT_EQ(info.status, USER_STATUS_SEATED) << "its table waits for a game";
        }
    }
}

TEST_F(BotsTest, AClientLeavingARunningGameLeavesTheOthersPlayingOn)
{
    const struct {
        const char* what;
        uint32_t leaveOn;
    } cases[] = {
        {"after the showdown, before its ready", PKT_SHOWDOWN},
        {"mid-hand, at the first turn", PKT_TURN},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        players.clear();
        Start(StillBots());
        SeatWithBot(1);
        Player& leaver = Plays(*ana, k.leaveOn);
        Plays(*bob);
        ASSERT_TRUE(Play(60000, [&] { return leaver.left != 0; }));
        auto left = All<TRVUserIdMsg>(*bob, MSG_PLAYER_LEFT);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].user, ana->user);
        if (k.leaveOn == PKT_TURN) {
            // Folded at once; what Ana paid stays in the pot.
            EXPECT_EQ(bob->Get<TRVFoldPkt>(PKT_FOLD).actor, ana->user);
        }
        // Bob and the bot finish the hand and deal the next one between the two of them.
        const size_t from = bob->inbox.size();
        ASSERT_TRUE(Play(120000, [&] {
            for (size_t i = from; i < bob->inbox.size(); ++i)
                if (bob->inbox[i].id == PKT_DEAL && Decode<TRVDealPkt>(bob->inbox[i]).phase == PHASE_DEAL_TWO) return true;
            return false;
        }));
        auto deal = bob->Get<TRVDealPkt>(PKT_DEAL);
        ASSERT_EQ(deal.hands.GetSize(), 2);
        EXPECT_EQ(deal.hands[0].user, bob->user);
        EXPECT_EQ(deal.hands[1].user, bot);
        EXPECT_EQ(GamesEnded(*bob), 0);
        EXPECT_EQ(server->GetRoom().GetTable(table)->UserCount(), 2);
    }
}

TEST_F(BotsTest, ABotGetsUpBetweenHandsAfterItsDrawnNumberOfHands)
{
    constexpr int HANDS = 2;
    const struct {
        const char* what;
        int leaveHands;
        int withBob;
    } cases[] = {
        {"alone with Ana: the game ends", HANDS, 0},
        {"with Ana and Bob: they play on", HANDS, 1},
        {"bots that never get up", 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        players.clear();
        TRVServerConfig c = StillBots();
        c.botLeaveHands = k.leaveHands;
        Start(c);
        SeatWithBot(k.withBob);
        Plays(*ana);
        if (bob) Plays(*bob);
        const bool leaves = Play(600000, [&] { return ana->Count(MSG_PLAYER_LEFT) > 0 || ana->Count(PKT_RESULTS) > 8; });
        if (!k.leaveHands) {
            EXPECT_EQ(ana->Count(MSG_PLAYER_LEFT), 0);
            EXPECT_EQ(GamesEnded(*ana), 0);
            continue;
        }
        ASSERT_TRUE(leaves);
        ASSERT_EQ(ana->Count(MSG_PLAYER_LEFT), 1);
        EXPECT_EQ(ana->Get<TRVUserIdMsg>(MSG_PLAYER_LEFT).user, bot);
        // It leaves in the break after a hand: after that hand's results, before the next deal.
        const size_t at = Where(*ana, MSG_PLAYER_LEFT)[0];
        const std::vector<size_t> results = Where(*ana, PKT_RESULTS);
        const int hands = static_cast<int>(results.size());
        EXPECT_GE(hands, HANDS);
        EXPECT_LE(hands, 2 * HANDS - 1);
        for (size_t deal : Where(*ana, PKT_DEAL)) EXPECT_TRUE(deal < results.back() || deal > at);
        Play(1000, [] { return false; });
        EXPECT_EQ(ana->Get<TRVUserStoodUpMsg>(MSG_USER_STOOD_UP).user, bot);
        EXPECT_EQ(GamesEnded(*ana), k.withBob ? 0 : 1) << "the game ends once fewer than two remain";
        if (k.withBob) continue;
        // A newcomer begins a new game there.
        FakeClient& cy = LoggedIn(13, u"Cy");
        ASSERT_EQ(Sit(cy, table), 0);
        Plays(cy);
        ASSERT_TRUE(Play(20000, [&] { return ana->Count(MSG_GAME_BEGIN) == 2; }));
        EXPECT_EQ(ana->Get<TRVGameBeginMsg>(MSG_GAME_BEGIN).tableId, table);
    }
}

TEST_F(BotsTest, ALongRunWithActiveBotsMeetsBotsLeavingAndNewGamesAtTheClientsTable)
{
    TRVServerConfig c = Quiet();
    c.seed = 4;
    c.botCount = 30;
    c.botsActive = 1;
    c.botMinIdleMs = 500;
    c.botMaxIdleMs = 3000;
    c.gameStartDelayMs = 1000;
    c.botLeaveHands = 2;
    auto run = [&]() {
        players.clear();
        Start(c);
        FakeClient& own = LoggedIn(11, u"Ana");
        table = EmptyTable();  // so the bots come to Ana
        EXPECT_EQ(Sit(own, table), 0);
        Plays(own);
        Play(20 * 60000, [&] { return false; });
        return own.inbox;
    };
    auto first = run();
    const FakeClient& own = *clients.back();
    const std::vector<size_t> left = Where(own, MSG_PLAYER_LEFT);
    const std::vector<size_t> begun = Where(own, MSG_GAME_BEGIN);
    std::vector<size_t> ended;
    for (size_t i : Where(own, MSG_GAME_ENDED))
        if (Decode<TRVTableUsersMsg>(own.inbox[i]).tableId == table) ended.push_back(i);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(ended.empty());
    ASSERT_GE(begun.size(), 2u);
    EXPECT_GT(begun.back(), ended.front()) << "a new game after the first one ended";
    // The same seed plays the same run.
    auto second = run();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(second[i].id, first[i].id) << i;
        ASSERT_EQ(second[i].body, first[i].body) << i;
    }
}
