// The application against the embedded server: from the logo through the lobby
// to a table with bots, the loading screen and the play screen, a hand the server
// ends with the client timed out, the way back to a new lobby that logs in again,
// and the quit.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "appfixture.h"
#include "tarvelo.h"
#include "tovhosthub.h"
#include "tovloopbacktransport.h"
#include "tovserverpeer.h"
#include "tovuicodes.h"
#include "trvapp.h"
#include "tovgrid.h"
#include "trvbetpkts.h"
#include "trvhandpkts.h"
#include "trvlobbymsgids.h"
#include "trvlobbyui.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplayui.h"
#include "trvscreenids.h"
#include "trvstudgame.h"
#include "trvtablemsgs.h"

namespace {

inline constexpr int TICK_MS = 50;

// One message through the hub: sent by the module, or taken by one of its handlers.
struct Traffic {
    enum Kind { SENT, TAKEN };
    Kind kind;
    uint32_t id;
    Bytes body;
    int64_t tick;
    int32_t at;  // the host's clock
    int screen;  // the application's screen id when it happened
};

// The module's hub: the host's hub, with every message sent and every message a
// handler took recorded.
class RecordingHostHub : public TOVHub {
public:
    using Stamp = std::function<void(Traffic&)>;
    RecordingHostHub(TOVHostHub* hostHub, std::vector<Traffic>* log, Stamp stampWith)
        : inner(hostHub), traffic(log), stamp(std::move(stampWith))
    {
        for (int c = 0; c < CHANNELS; ++c) proxies[c].owner = this;
    }
    int Register(int channel, TRVHubMsgHandler* handler) override
    {
        if (channel < 0 || channel >= CHANNELS) return inner->Register(channel, handler);
        proxies[channel].target = handler;
        return inner->Register(channel, &proxies[channel]);
    }
    int Unregister(int channel) override { return inner->Unregister(channel); }
    int IsRegistered(int channel) override { return inner->IsRegistered(channel); }
    void SetEventListener(TRVHubEventListener* l) override { inner->SetEventListener(l); }
    TRVHubEventListener* GetEventListener() override { return inner->GetEventListener(); }
    int Send(uint32_t msgId, const void* body, int length) override
    {
        Record(Traffic::SENT, msgId, body, length);
        return inner->Send(msgId, body, length);
    }
    int Poll() override { return inner->Poll(); }
    void Close() override { inner->Close(); }
    void Free() override { inner->Release(); }
    void Releasei() override { delete this; }
    // The handler last registered on a channel.
    TRVHubMsgHandler* HandlerOf(int channel) const { return proxies[channel].target; }

private:
    static constexpr int CHANNELS = 16;
    struct Proxy : TRVHubMsgHandler {
        int OnHubMessage(uint32_t msgId, const void* body, int length) override
        {
            // Recorded before what the handler sends in answer; dropped again when kept for later.
            const size_t at = owner->traffic->size();
            owner->Record(Traffic::TAKEN, msgId, body, length);
            const int result = target->OnHubMessage(msgId, body, length);
            if (result != 0) owner->traffic->erase(owner->traffic->begin() + static_cast<std::ptrdiff_t>(at));
            return result;
        }
        RecordingHostHub* owner = nullptr;
        TRVHubMsgHandler* target = nullptr;
    };
    void Record(Traffic::Kind kind, uint32_t msgId, const void* body, int length)
    {
        const auto* b = static_cast<const uint8_t*>(body);
        Traffic t{kind, msgId, b && length > 0 ? Bytes(b, b + length) : Bytes(), 0, 0, 0};
        stamp(t);
        traffic->push_back(std::move(t));
    }

    TOVHostHub* inner;
    std::vector<Traffic>* traffic;
    Stamp stamp;
    Proxy proxies[CHANNELS];
};

inline const TOVId OWN(0x5151, 0x7);

template <class R>
R Decode(const Traffic& t)
{
    R r;
    TRVMsgBuffer b;
    EXPECT_EQ(r.Read(b, t.body.data(), static_cast<int>(t.body.size())), 0) << std::hex << t.id;
    return r;
}

class AppServerTest : public appfixture::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        config.resourceDir = Wide(TARVELO_RES_DIR);
        StartEngine();
        engine->UseVirtualClock(1000, TICK_MS);
        auto transport = std::make_unique<TOVLoopbackTransport>();
        loopback = transport.get();
        server = std::make_unique<TOVServerPeer>(loopback, 3, OWN.word0, OWN.word1, "Tester");
        loopback->SetSendCallback(
            [this](uint32_t id, const uint8_t* b, int n) { server->OnClientMessage(id, b, n); });
        TOVHostHub* hostHub = TOVHostHub::Create(std::move(transport));
        hostHub->SetClock([this] { return static_cast<int64_t>(engine->Now()); });
        hub = new RecordingHostHub(hostHub, &traffic, [this](Traffic& t) {
            t.tick = ticks;
            t.at = engine->Now();
            t.screen = app ? app->GetScreenId() : SCREEN_NONE;
        });
        engine->SetLaunch(engine->AddHub(hub), OWN, u"Tester", nullptr);
        hub->Release();  // the engine keeps one reference, the application takes another
        app = static_cast<TRVApp*>(CreateTOVApp());
        ASSERT_NE(app, nullptr);
        ASSERT_EQ(app->Init(engine.get(), nullptr), 0);
    }
    void TearDown() override
    {
        if (app) app->Release();
        app = nullptr;
        engine.reset();  // the hub, and with it the transport the server answers through
        server.reset();
        HostTest::TearDown();
    }
    // One tick as the host runs it. Returns the application's Update result.
    uint32_t Tick()
    {
        ++ticks;
        engine->Tick();
        server->Tick(engine->Now());
        app->Render();
        return static_cast<uint32_t>(app->Update(static_cast<int>(ticks)));
    }
    // Ticks until done says so, at most for ms of the host's clock.
    bool TickUntil(int ms, const std::function<bool()>& done)
    {
        for (int t = 0; t < ms; t += TICK_MS) {
            Tick();
            if (done()) return true;
        }
        return false;
    }
    // The index of the first message of that kind and id from index from on; -1 for none.
    int Find(Traffic::Kind kind, uint32_t id, size_t from = 0) const
    {
        for (size_t i = from; i < traffic.size(); ++i)
            if (traffic[i].kind == kind && traffic[i].id == id) return static_cast<int>(i);
        return -1;
    }
    // Asks to sit at the lowest table with a free seat, as the lobby will once it has the command.
    int JoinATable()
    {
        for (int table = 0; table < 20; ++table) {
            TRVJoinTableMsg join;
            join.tableId = table;
            TRVMsgBuffer body;
            join.Write(body);
            const size_t from = traffic.size();
            hub->Send(MSG_JOIN_TABLE, body.GetBase(), body.GetLength());
            if (!TickUntil(1000, [&] { return Find(Traffic::TAKEN, MSG_JOIN_TABLE_REPLY, from) >= 0; })) return -1;
            if (Decode<TRVJoinTableReplyMsg>(traffic[Find(Traffic::TAKEN, MSG_JOIN_TABLE_REPLY, from)]).result == 0)
                return table;
        }
        return -1;
    }

    // From the start to the play screen at a table with bots: the lobby logs in
    // behind the logo, the logo hands over to it, the test sits down; the game
    // begins, the loading screen runs, the play screen joins and the table's users
    // make it current. The index of the taken PKT_TABLE_USERS; -1 on a failure.
    int ToTheTable()
    {
        if (!TickUntil(20000, [&] {
                return app->GetScreenId() == SCREEN_LOBBY && Find(Traffic::TAKEN, MSG_LOGIN_REPLY) >= 0;
            })) {
            ADD_FAILURE() << "no login" << Dump();
            return -1;
        }
        if (JoinATable() < 0) {
            ADD_FAILURE() << "no table" << Dump();
            return -1;
        }
        // Bots come to a waiting client's table.
        if (!TickUntil(120000, [&] { return app->GetScreenId() == SCREEN_PLAY; })) {
            ADD_FAILURE() << "no play screen" << Dump();
            return -1;
        }
        const int begin = Find(Traffic::TAKEN, MSG_GAME_BEGIN);
        const int join = Find(Traffic::SENT, PKT_JOIN_TABLE, begin);
        const int users = Find(Traffic::TAKEN, PKT_TABLE_USERS, join);
        EXPECT_GE(begin, 0);
        EXPECT_GE(join, 0);
        EXPECT_GE(users, 0);
        if (begin < 0 || join < 0 || users < 0) return -1;
        EXPECT_EQ(traffic[join].screen, SCREEN_LOADING);
        EXPECT_EQ(traffic[users].screen, SCREEN_LOADING) << "the table's users come before the play screen is current";
        auto* play = dynamic_cast<TRVPlayUI*>(app->GetScreen());
        EXPECT_NE(play, nullptr);
        if (!play) return -1;
        EXPECT_EQ(play->GetSeat(0)->userId, OWN) << "the own user sits in seat 0";
        return users;
    }
    std::string Dump() const
    {
        std::string out = "screen " + std::to_string(app->GetScreenId()) + " ticks " + std::to_string(ticks) + "\n";
        for (const Traffic& t : traffic) {
            char line[80];
            std::snprintf(line, sizeof line, "%lld %s %08X %zu screen %d\n", static_cast<long long>(t.tick),
                          t.kind == Traffic::SENT ? "sent" : "taken", t.id, t.body.size(), t.screen);
            out += line;
        }
        return out;
    }

    std::unique_ptr<TOVServerPeer> server;
    TOVLoopbackTransport* loopback = nullptr;
    RecordingHostHub* hub = nullptr;
    TRVApp* app = nullptr;
    std::vector<Traffic> traffic;
    int64_t ticks = 0;
};

}  // namespace

TEST_F(AppServerTest, FromTheLobbyToATableWithBotsAHandAndBackToANewLobby)
{
    const int users = ToTheTable();
    ASSERT_GE(users, 0);
    auto* play = dynamic_cast<TRVPlayUI*>(app->GetScreen());

    // Nobody presses a key at the table: the client's own timers confirm its card
    // choice and, on its turn, fold it, and the hand ends.
    ASSERT_TRUE(TickUntil(180000, [&] { return Find(Traffic::TAKEN, PKT_RESULTS, users) >= 0; }));
    EXPECT_GE(Find(Traffic::SENT, PKT_CARD_CHOICE, users), 0);
    int ownTurn = -1, ownFold = -1;
    for (size_t i = users; i < traffic.size(); ++i) {
        if (traffic[i].kind != Traffic::TAKEN) continue;
        if (ownTurn < 0 && traffic[i].id == PKT_TURN && Decode<TRVTurnPkt>(traffic[i]).actor == OWN)
            ownTurn = static_cast<int>(i);
        if (ownFold < 0 && traffic[i].id == PKT_FOLD && Decode<TRVFoldPkt>(traffic[i]).actor == OWN)
            ownFold = static_cast<int>(i);
    }
    ASSERT_GE(ownTurn, 0);
    ASSERT_GT(ownFold, ownTurn);
    const int ownAction = Find(Traffic::SENT, PKT_ACTION, ownTurn);
    ASSERT_GT(ownAction, ownTurn) << "the turn's time-out sends the fold";
    EXPECT_LT(ownAction, ownFold);

    // At the table the packets are taken one per tick.
    std::map<int64_t, int> perTick;
    int tablePackets = 0;
    for (const Traffic& t : traffic) {
        if (t.kind != Traffic::TAKEN || HubChannel(t.id) != HUB_CHANNEL_GAME || t.screen != SCREEN_PLAY) continue;
        ++tablePackets;
        EXPECT_EQ(++perTick[t.tick], 1) << "two table packets in tick " << t.tick;
    }
    EXPECT_GT(tablePackets, 10);

    // Every echo, in the lobby, while loading and at the table, is answered with its
    // body padded to whole words.
    int echoes = 0;
    for (size_t i = 0; i < traffic.size(); ++i) {
        if (traffic[i].kind != Traffic::TAKEN || traffic[i].id != MSG_ECHO) continue;
        ++echoes;
        const int reply = Find(Traffic::SENT, MSG_ECHO_REPLY, i);
        ASSERT_GE(reply, 0);
        Bytes padded = traffic[i].body;
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        EXPECT_EQ(traffic[reply].body, padded);
    }
    EXPECT_GE(echoes, 2);

    // Leaving the table: the game and the table are left, and a new lobby takes the
    // channels over and logs in again.
    const size_t left = traffic.size();
    ASSERT_EQ(play->GetState(), PLAYSTATE_RUNNING);
    play->LeaveTable();
    ASSERT_TRUE(TickUntil(5000, [&] { return app->GetScreenId() == SCREEN_LOBBY; }));
    auto* lobby = dynamic_cast<TRVLobbyUI*>(app->GetScreen());
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(TickUntil(5000, [&] { return Find(Traffic::TAKEN, MSG_LOGIN_REPLY, left) >= 0; }));
    const int leaveGame = Find(Traffic::SENT, MSG_LEAVE_GAME, left);
    const int leaveTable = Find(Traffic::SENT, MSG_LEAVE_TABLE, left);
    const int login = Find(Traffic::SENT, MSG_LOGIN, left);
    ASSERT_GE(leaveGame, 0);
    EXPECT_GT(leaveTable, leaveGame);
    EXPECT_GT(login, leaveTable);
    EXPECT_EQ(hub->HandlerOf(HUB_CHANNEL_LOBBY), static_cast<TRVHubMsgHandler*>(lobby));
    EXPECT_EQ(hub->HandlerOf(HUB_CHANNEL_GAME), static_cast<TRVHubMsgHandler*>(lobby));

    // The lobby's end ends the module.
    app->HandleMsg(UIMSG_SCREEN_DONE, EXIT_LEAVE);
    EXPECT_EQ(Tick(), UIMSG_SCREEN_DONE);
}

TEST_F(AppServerTest, ALostConnectionAtTheTableQuits)
{
    ASSERT_GE(ToTheTable(), 0);
    auto* play = dynamic_cast<TRVPlayUI*>(app->GetScreen());
    loopback->Lose();
    ASSERT_TRUE(TickUntil(1000, [&] { return play->IsConnectionLost() != 0; }));
    // The notice's OK.
    play->EndOnLostConnection();
    EXPECT_TRUE(TickUntil(5000, [&] { return app->IsQuitting() != 0; }));
    EXPECT_EQ(app->GetScreenId(), SCREEN_PLAY) << "no lobby on a dead hub";
    EXPECT_EQ(Tick(), UIMSG_SCREEN_DONE);
}

// A whole hand by keys: the card choice by '4' and select, each own turn by moving to
// Call (or Bet) and select, as the traffic brings them; then the right soft key and
// the confirmation's yes take the client back to a new lobby.
TEST_F(AppServerTest, AHandByKeysAndLeavingByTheSoftKeys)
{
    const int users = ToTheTable();
    ASSERT_GE(users, 0);
    auto* play = dynamic_cast<TRVPlayUI*>(app->GetScreen());
    int choices = 0, turns = 0;
    auto press = [&](uint32_t msg, uint32_t param) {
        app->HandleMsg(msg, param);
        Tick();
    };
    const bool ended = TickUntil(180000, [&] {
        if (play->cardChoiceActive) {
            ++choices;
            press(UIMSG_RAWKEYDOWN, '4');
            press(UIMSG_KEYUP, UIKEY_SELECT);
        }
        if (play->IsMenuShown() && play->IsLocalUser(play->actingPlayer)) {
            ++turns;
            TOVGrid* menu = play->GetActionMenu();
            for (int moves = 0; moves < 3; ++moves) {
                const auto action = reinterpret_cast<intptr_t>(menu->GetItemData(menu->GetItemIndex()));
                if (action == ACTION_CALL || action == ACTION_BET) break;
                press(UIMSG_KEYDOWN, UIKEY_DOWN);
            }
            press(UIMSG_KEYDOWN, UIKEY_SELECT);
        }
        return Find(Traffic::TAKEN, PKT_RESULTS, users) >= 0;
    });
    ASSERT_TRUE(ended) << Dump();
    EXPECT_GE(choices, 1);
    EXPECT_GE(turns, 1);
    // Every choice and action went out by key, long before a timer would have sent it.
    int sentChoices = 0, sentActions = 0;
    for (size_t i = users; i < traffic.size(); ++i) {
        if (traffic[i].kind != Traffic::SENT) continue;
        if (traffic[i].id == PKT_CARD_CHOICE) {
            ++sentChoices;
            EXPECT_EQ(Decode<TRVCardChoicePkt>(traffic[i]).showFirst, 1) << "'4' shows card 0";
        }
        if (traffic[i].id == PKT_ACTION) {
            ++sentActions;
            const int code = Decode<TRVActionPkt>(traffic[i]).action;
            EXPECT_TRUE(code == ACTION_CALL || code == ACTION_BET) << code;
        }
    }
    EXPECT_EQ(sentChoices, choices);
    EXPECT_EQ(sentActions, turns);

    const size_t left = traffic.size();
    ASSERT_EQ(play->GetState(), PLAYSTATE_RUNNING);
    app->HandleMsg(UIMSG_KEYDOWN, UIKEY_SOFT2);
    Tick();
    Tick();
    EXPECT_EQ(Find(Traffic::SENT, MSG_LEAVE_GAME, left), -1) << "the soft key only asks";
    app->HandleMsg(UIMSG_KEYDOWN, UIKEY_SOFT1);
    ASSERT_TRUE(TickUntil(5000, [&] { return Find(Traffic::SENT, MSG_LOGIN, left) >= 0; })) << Dump();
    const int leaveGame = Find(Traffic::SENT, MSG_LEAVE_GAME, left);
    const int leaveTable = Find(Traffic::SENT, MSG_LEAVE_TABLE, left);
    ASSERT_GE(leaveGame, 0);
    EXPECT_GT(leaveTable, leaveGame);
    EXPECT_GT(Find(Traffic::SENT, MSG_LOGIN, left), leaveTable);
    EXPECT_EQ(app->GetScreenId(), SCREEN_LOBBY);
}
