// Malformed input, the echo, repeatability and the room kept alive by bots.
#include <climits>

#include "roomview.h"
#include "servertest.h"
#include "timedgames.h"
#include "tovbytes.h"
#include "trvpktids.h"

namespace {

class RobustnessTest : public ServerTest {};

Bytes Words(std::initializer_list<int64_t> words)
{
    Bytes b;
    for (int64_t w : words) TOVAppendU32(b, static_cast<uint32_t>(w));
    return b;
}

}  // namespace

TEST_F(RobustnessTest, AMalformedMessageDropsOnlyItsSender)
{
    struct Case {
        const char* what;
        uint32_t id;
        Bytes body;
    } cases[] = {
        {"join cut inside a field", MSG_JOIN_TABLE, Bytes{1, 0, 0}},
        {"join without its password", MSG_JOIN_TABLE, Words({1, 0, 0})},
        {"details claiming 2^31 ids", MSG_GET_USER_DETAILS, Words({0x7FFFFFFF, 0, 11})},
        {"details with a negative count", MSG_GET_USER_DETAILS, Words({-1})},
        {"chat text past the end", MSG_CHAT_SEND, Words({3, 0, 1000, 0x410041})},
        {"chat text of negative length", MSG_CHAT_SEND, Words({3, 0, -2})},
        {"empty request with bytes", MSG_GET_TABLES, Words({0})},
        {"login with a field too many", MSG_LOGIN, Words({0x10000, 1, 0, 0, 0, 0})},
        {"exchange without fields", MSG_EXCHANGE, Bytes()},
        {"lock with a huge password", MSG_LOCK_TABLE, Words({0, 1, 0x40000000})},
        {"user page id cut short", MSG_GET_USER_PAGE, Words({12})},
        {"body over the size limit", MSG_CHAT_SEND, Bytes(TRVSimServer::MAX_BODY + 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Quiet());
        FakeClient& ana = LoggedIn(11, u"Ana");
        FakeClient& bad = LoggedIn(66, u"Mallory");
        ASSERT_EQ(Sit(ana, 1), 0);
        ASSERT_EQ(Sit(bad, 1), 0);
        ClearAll();
        log.clear();
        EXPECT_EQ(bad.SendRaw(c.id, c.body), -1);
        EXPECT_EQ(server->GetSession(bad.handle), nullptr);
        EXPECT_EQ(ana.Ids(), (std::vector<uint32_t>{MSG_USER_STOOD_UP, PKT_TABLE_USERS, MSG_USER_LEFT}));
        EXPECT_FALSE(log.empty());
        // Everybody else goes on as before.
        ana.Clear();
        Chat(ana, CHAT_KIND_TABLE, 1, u"");
        EXPECT_EQ(ana.Count(MSG_CHAT_MESSAGE), 1);
        EXPECT_EQ(bad.SendEmpty(MSG_GET_USERS), -1);  // the handle is gone
    }
}

TEST_F(RobustnessTest, MessagesTheServerDoesNotKnowAreLeftAlone)
{
    FakeClient& ana = LoggedIn(11, u"Ana");
    ana.Clear();
    EXPECT_EQ(ana.SendRaw(0xE0009999, Bytes{1, 2, 3}), 0);
    EXPECT_EQ(ana.SendRaw(0x50000001, Bytes{1}), 0);
    EXPECT_EQ(ana.SendRaw(MSG_LOGIN_REPLY, Bytes{1, 2, 3, 4}), 0);  // a server's message from a client
    EXPECT_EQ(ana.SendRaw(0x1001, Bytes{7}), 0);                      // a packet from nobody's game
    EXPECT_NE(server->GetSession(ana.handle), nullptr);
    EXPECT_EQ(ana.inbox.size(), 0u);
    EXPECT_EQ(server->OnClientMessage(ana.handle, MSG_GET_USERS, nullptr, -4), -1);
}

TEST_F(RobustnessTest, EchoesGoOutNowAndThenAndOnlyTheirOwnBytesCount)
{
    TRVServerConfig c = Quiet();
    c.echoIntervalMs = 1000;
    Start(c);
    FakeClient& ana = LoggedIn(11, u"Ana");
    FakeClient& bob = LoggedIn(12, u"Bob");
    ClearAll();
    Advance(1000);
    ASSERT_EQ(ana.Count(MSG_ECHO), 1);
    Bytes echo = *ana.LastBody(MSG_ECHO);
    EXPECT_EQ(echo.size(), 8u);  // a multiple of 4, so both screens answer it alike

    // A wrong answer changes nothing; the right one, late by 300 ms, is shown to all.
    Bytes wrong = echo;
    wrong[0] ^= 1;
    ClearAll();
    EXPECT_EQ(ana.SendRaw(MSG_ECHO_REPLY, wrong), 0);
    EXPECT_EQ(ana.SendRaw(MSG_ECHO_REPLY, Bytes(echo.begin(), echo.begin() + 4)), 0);
    EXPECT_EQ(server->GetSession(ana.handle)->echoMismatches, 2);
    EXPECT_EQ(bob.Count(MSG_ECHO_REPLY), 0);
    Advance(300);
    EXPECT_EQ(ana.SendRaw(MSG_ECHO_REPLY, echo), 0);
    for (FakeClient* cl : {&ana, &bob}) {
        auto shown = cl->Get<TRVShownValueMsg>(MSG_ECHO_REPLY);
        EXPECT_EQ(shown.user, ana.user);
        EXPECT_EQ(shown.shownValue, 300);
    }
    // Answering twice is not answering the next echo.
    EXPECT_EQ(ana.SendRaw(MSG_ECHO_REPLY, echo), 0);
    EXPECT_EQ(server->GetSession(ana.handle)->echoMismatches, 3);

    // Bob never answered his echo of 1000 ms: it is not repeated until it is
    // given up after three intervals.
    ClearAll();
    Advance(2600);
    EXPECT_EQ(bob.Count(MSG_ECHO), 0);
    Advance(100);
    EXPECT_EQ(bob.Count(MSG_ECHO), 1);
}

TEST_F(RobustnessTest, AnEchoWaitsPatientlyBehindARefusedLoginHeldThroughTheLogo)
{
    // The client's hub holds a refused login at the head of its lobby channel through
    // the logo's hold and fade-out and the lobby's fade-in (2000 + 1500 + 1000 ms), so
    // an echo that arrived meanwhile is answered that late: twice that is no problem.
    TRVServerConfig c = Quiet();
    c.echoIntervalMs = TRVServerConfig().echoIntervalMs;
    Start(c);
    FakeClient& ana = LoggedIn(11, u"Ana");
    ClearAll();
    Advance(c.echoIntervalMs);
    ASSERT_EQ(ana.Count(MSG_ECHO), 1);
    const Bytes echo = *ana.LastBody(MSG_ECHO);
    ClearAll();
    Advance(2 * (2000 + 1500 + 1000));
    EXPECT_EQ(ana.Count(MSG_ECHO), 0);  // not given up and sent anew
    EXPECT_EQ(ana.SendRaw(MSG_ECHO_REPLY, echo), 0);
    EXPECT_EQ(server->GetSession(ana.handle)->echoMismatches, 0);
}

namespace {

// Everything one client received in a run with bots, and the room at its end.
struct Outcome {
    std::vector<FakeClient::Message> received;
    std::vector<TOVId> online;
};

TRVServerConfig Lively(int seed)
{
    TRVServerConfig c;
    c.seed = seed;
    c.botCount = 30;
    c.botMinIdleMs = 500;
    c.botMaxIdleMs = 3000;
    c.gameMinMs = 2000;
    c.gameMaxMs = 6000;
    c.gameStartDelayMs = 500;
    c.echoIntervalMs = 2000;
    c.announceIntervalMs = 5000;
    return c;
}

Outcome Play(int seed)
{
    TRVSimServer server(Lively(seed));
    server.SetGameFactory(TimedGames(Lively(seed)));
    FakeClient ana(server, 11, 0, u"Ana");
    server.Tick(1);
    TRVLoginMsg login;
    ana.Send(MSG_LOGIN, login);
    ana.SendEmpty(MSG_GET_USERS);
    ana.SendEmpty(MSG_GET_TABLES);
    for (int t = 0; t < 300; ++t) {
        server.Tick(1 + 100 * t);
        if (t % 50 == 10) ana.SendEmpty(MSG_GET_RANKING);
    }
    Outcome run{ana.inbox, {}};
    for (int i = 0; i < server.GetRoom().GetUserCount(); ++i)
        if (server.GetRoom().GetUser(i).online) run.online.push_back(server.GetRoom().GetUser(i).id);
    return run;
}

}  // namespace

TEST(ServerRepeatability, TheSameSeedGivesTheSameRunByteForByte)
{
    Outcome a = Play(5);
    Outcome b = Play(5);
    ASSERT_EQ(a.received.size(), b.received.size());
    for (size_t i = 0; i < a.received.size(); ++i) {
        ASSERT_EQ(a.received[i].id, b.received[i].id) << i;
        ASSERT_EQ(a.received[i].body, b.received[i].body) << i;
    }
    EXPECT_EQ(a.online, b.online);
    Outcome other = Play(6);
    EXPECT_NE(a.online, other.online);
}

TEST_F(RobustnessTest, BotsKeepTheRoomMovingAndEveryClientsViewRight)
{
    Start(Lively(3));
    server->SetGameFactory(TimedGames(Lively(3)));
    FakeClient& ana = LoggedIn(11, u"Ana");
    FakeClient& bob = LoggedIn(12, u"Bob");
    ASSERT_EQ(Sit(bob, 0), 0);  // a client waiting for company
    RoomView views[2] = {RoomView(ana.user), RoomView(bob.user)};
    FakeClient* both[2] = {&ana, &bob};
    // Bob's view starts from his own lists, asked again now that his inbox was cleared.
    ASSERT_EQ(bob.SendEmpty(MSG_GET_USERS), 0);
    ASSERT_EQ(bob.SendEmpty(MSG_GET_TABLES), 0);
    int counts[5] = {};
    for (int step = 0; step < 600; ++step) {
        Advance(100);
        for (int k = 0; k < 2; ++k) {
            for (const FakeClient::Message& m : both[k]->inbox) {
                ASSERT_TRUE(views[k].Apply(m.id, m.body)) << std::hex << m.id;
                if (m.id == MSG_USER_ENTERED) counts[0]++;
                if (m.id == MSG_USER_LEFT) counts[1]++;
                if (m.id == MSG_GAME_BEGIN) counts[2]++;
                if (m.id == MSG_GAME_ENDED) counts[3]++;
                if (m.id == MSG_CHAT_MESSAGE) counts[4]++;
            }
            both[k]->Clear();
        }
        if (step % 100 == 0) {
            ASSERT_EQ(views[0].Differences(server->GetRoom()), "") << "step " << step;
            ASSERT_EQ(views[1].Differences(server->GetRoom()), "") << "step " << step;
        }
    }
    EXPECT_EQ(views[0].Differences(server->GetRoom()), "");
    EXPECT_EQ(views[1].Differences(server->GetRoom()), "");
    for (int n : counts) EXPECT_GT(n, 0);
    // Bob did not wait alone for the whole minute.
    EXPECT_GT(server->GetRoom().GetUser(server->GetRoom().FindUser(bob.user)).infoValue, 0);
}
