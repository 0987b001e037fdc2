// The play screen: staged loading, the hub gate, the table users and the other
// packets it handles itself, voice events, leaving, a lost connection and Free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playfixture.h"
#include "qevpnxengine.h"
#include "recordinghub.h"
#include "tovgrid.h"
#include "trvhubdrophandler.h"
#include "trvlobbymsgids.h"
#include "trvpktids.h"
#include "trvplayer.h"

using namespace playfixture;

namespace {

// The hub calls each loading step makes, with and without a voice service.
TEST_F(PlayTest, StagedLoadingStepsAndTheirHubCalls)
{
    for (bool withVoice : {false, true}) {
        SCOPED_TRACE(withVoice ? "voice" : "no voice");
        TRVGameData local;
        local.host = data.host;
        local.host.engine = engine.get();
        auto* hub = new RecordingHub;
        local.hub = hub;
        local.settings.pocOn = 1;
        if (withVoice) UseVoice();
        TRVPlayUI* screen = TRVPlayUI::Create(&local);
        std::vector<std::vector<std::string>> perStep;
        std::vector<int> states;
        for (int step = 0; step < 9; ++step) {
            hub->calls.clear();
            EXPECT_EQ(screen->Init(engine.get(), &owner), 1);
            perStep.push_back(hub->calls);
            states.push_back(screen->GetState());
        }
        hub->calls.clear();
        EXPECT_EQ(screen->Init(engine.get(), &owner), 0);  // the tenth call does nothing
        EXPECT_TRUE(hub->calls.empty());
        EXPECT_EQ(local.handOff.playLoadingStep, 9);

        using Calls = std::vector<std::string>;
        const Calls voiceStep = withVoice ? Calls{} : Calls{"SetEventListener", "Register 15"};
        const Calls hubStep{"IsRegistered 14", "Register 14", "IsRegistered 0", "Register 0", "SetEventListener",
                            "Send 1001 4"};
        for (int step = 0; step < 9; ++step)
            EXPECT_EQ(perStep[step], step == 4 ? voiceStep : step == 7 ? hubStep : Calls{}) << "step " << step;
        EXPECT_EQ(hub->lastBody, Bytes(4, 0));  // the join-table field, 0
        EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, PLAYSTATE_LOADING}));
        EXPECT_EQ(local.settings.pocOn, withVoice ? 1 : 0);
        if (withVoice) {
            EXPECT_EQ(voiceCalls, (std::vector<std::string>{"Start", "SetListener", "SetTalkEnabled"}));
        }
        ASSERT_NE(screen->GetActionMenu(), nullptr);
        EXPECT_EQ(screen->GetActionMenu()->GetItemCount(), 4);
        EXPECT_NE(screen->GetRootForm(), nullptr);
        for (int i = 0; i < 4; ++i) ASSERT_NE(screen->GetSeat(i), nullptr);
        EXPECT_EQ(screen->GetSeat(0)->kind, SEAT_KIND_LOCAL);
        EXPECT_EQ(screen->GetSeat(3)->kind, SEAT_KIND_REMOTE);

        hub->calls.clear();
        voiceCalls.clear();
        screen->Release();
        // Free drops every link to the screen: the listener, 0xF when it was its own,
        // the voice listener before the service goes, and parks 0xE and 0.
        const Calls freeCalls = withVoice ? Calls{"SetEventListener 0", "IsRegistered 14", "Unregister 14",
                                                  "Register 14", "IsRegistered 0", "Unregister 0", "Register 0"}
                                          : Calls{"SetEventListener 0", "Unregister 15", "IsRegistered 14",
                                                  "Unregister 14", "Register 14", "IsRegistered 0", "Unregister 0",
                                                  "Register 0"};
        EXPECT_EQ(hub->calls, freeCalls);
        EXPECT_EQ(hub->handlers[0], TRVHubDropHandler::Get());
        EXPECT_EQ(hub->handlers[14], TRVHubDropHandler::Get());
        if (withVoice) {
            EXPECT_EQ(voiceCalls, (std::vector<std::string>{"SetListener 0"}));
            EXPECT_EQ(voice->GetRefCount(), 1);  // the host's own reference is left
        }
        engine->SetVoiceService(nullptr);
        local.CloseHub();
    }
}

// RUNNING begins on the Update whose fade ends, after that Update's poll: until
// then packets wait in the hub, while the echo is answered at once.
TEST_F(PlayTest, PacketsBeforeTheFadeHasEndedWaitInTheHub)
{
    Load();
    sent.clear();
    Deliver(PKT_TABLE_CHAT, Wire().I(0).S(u"early").S(u"X").Id(0x999, 0));
    Deliver(MSG_ECHO, Wire().I(5).I(6));
    int loadingUpdates = 0;
    while (play->GetState() == PLAYSTATE_LOADING && loadingUpdates < 10) {
        play->Update(0);
        ++loadingUpdates;
        EXPECT_FALSE(play->HasHeldPacket());
        EXPECT_EQ(play->GetChatHistory().GetSize(), 0);
        engine->Tick();
    }
    EXPECT_GE(loadingUpdates, 2);
    ASSERT_EQ(play->GetState(), PLAYSTATE_RUNNING);
    EXPECT_EQ(SentIds(), (std::vector<uint32_t>{MSG_ECHO_REPLY}));  // past the refused packet
    EXPECT_EQ(sent[0].body, (Bytes(Wire().I(5).I(6))));
    play->Update(0);  // taken by this poll and handled in the same Update
    EXPECT_EQ(play->GetChatHistory().GetSize(), 1);
}

TEST_F(PlayTest, EchoIsTheBodyPaddedToWholeWords)
{
    Run();
    const Bytes odd{1, 2, 3, 4, 5};
    Deliver(MSG_ECHO, odd);
    Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, MSG_ECHO_REPLY);
    EXPECT_EQ(sent[0].body, (Bytes{1, 2, 3, 4, 5, 0, 0, 0}));
}

// The gate by screen state, channel and what keeps the table busy.
TEST_F(PlayTest, GateByStateChannelAndBusy)
{
    enum Busy { IDLE, HELD, DEALING, FLIGHT, SHOWDOWN };
    struct Case {
        int state;
        Busy busy;
        uint32_t id;
        int result;
        bool heldAfter;
    };
    const uint32_t LOBBY = MSG_PLAYER_LEFT, GAME = PKT_AI_TAKEOVER, GAME_ZERO = 0x0, OTHER = 0x50000001;
    const Case cases[] = {
        {PLAYSTATE_NONE, IDLE, MSG_ECHO, 0, false},       {PLAYSTATE_NONE, IDLE, LOBBY, 1, false},
        {PLAYSTATE_NONE, IDLE, GAME, 1, false},           {PLAYSTATE_NONE, IDLE, OTHER, 1, false},
        {PLAYSTATE_LOADING, IDLE, MSG_ECHO, 0, false},    {PLAYSTATE_LOADING, IDLE, LOBBY, 1, false},
        {PLAYSTATE_LOADING, IDLE, GAME, 1, false},        {PLAYSTATE_RUNNING, IDLE, MSG_ECHO, 0, false},
        {PLAYSTATE_RUNNING, IDLE, LOBBY, 0, false},       {PLAYSTATE_RUNNING, IDLE, GAME, 0, true},
        {PLAYSTATE_RUNNING, IDLE, GAME_ZERO, 0, false},   {PLAYSTATE_RUNNING, IDLE, OTHER, 0, false},
        {PLAYSTATE_RUNNING, HELD, MSG_ECHO, 0, true},     {PLAYSTATE_RUNNING, HELD, LOBBY, 0, true},
        {PLAYSTATE_RUNNING, HELD, GAME, 1, true},         {PLAYSTATE_RUNNING, HELD, OTHER, 0, true},
        {PLAYSTATE_RUNNING, DEALING, GAME, 1, false},     {PLAYSTATE_RUNNING, DEALING, LOBBY, 0, false},
        {PLAYSTATE_RUNNING, FLIGHT, GAME, 1, false},      {PLAYSTATE_RUNNING, FLIGHT, LOBBY, 0, false},
        {PLAYSTATE_RUNNING, SHOWDOWN, GAME, 1, false},    {PLAYSTATE_RUNNING, SHOWDOWN, LOBBY, 0, false},
        {PLAYSTATE_LEAVING, IDLE, MSG_ECHO, 0, false},    {PLAYSTATE_LEAVING, IDLE, LOBBY, 1, false},
        {PLAYSTATE_LEAVING, IDLE, GAME, 1, false},        {PLAYSTATE_DONE, IDLE, MSG_ECHO, 0, false},
        {PLAYSTATE_DONE, IDLE, LOBBY, 1, false},          {PLAYSTATE_DONE, IDLE, GAME, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " busy " << c.busy << " id " << std::hex << c.id);
        if (play) play->Release();
        play = nullptr;
        if (c.state == PLAYSTATE_NONE) {
            play = TRVPlayUI::Create(&data);
        } else if (c.state == PLAYSTATE_LOADING) {
            Load();
        } else {
            Run();
            if (c.state != PLAYSTATE_RUNNING) play->LeaveTable();
            for (int i = 0; c.state == PLAYSTATE_DONE && i < 30 && play->GetState() != PLAYSTATE_DONE; ++i) Tick();
        }
        ASSERT_EQ(play->GetState(), c.state);
        play->dealing = c.busy == DEALING;
        play->chipFlightActive = c.busy == FLIGHT;
        play->showdownActive = c.busy == SHOWDOWN;
        const Bytes body = Wire().Id(0x101, 0);
        if (c.busy == HELD) {
            ASSERT_EQ(play->OnHubMessage(PKT_SEAT_LOOKUP, body.data(), 8), 0);
        }
        sent.clear();
        EXPECT_EQ(play->OnHubMessage(c.id, body.data(), 8), c.result);
        EXPECT_EQ(play->HasHeldPacket() != 0, c.heldAfter);
        Tick();  // the echo reply reaches the peer
        EXPECT_EQ(!sent.empty() && sent[0].id == MSG_ECHO_REPLY, c.id == MSG_ECHO);
    }
}

// Two packets in one poll: the first is held, the second waits; one per tick, in order.
TEST_F(PlayTest, OnePacketPerTickInOrder)
{
    Run();
    for (const char16_t* text : {u"one", u"two", u"three"})
        Deliver(PKT_TABLE_CHAT, Wire().I(0).S(text).S(u"X").Id(0x999, 0));
    std::vector<int> lines;
    for (int i = 0; i < 4; ++i) {
        Tick();
        lines.push_back(play->GetChatHistory().GetSize());
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 3}));
    ASSERT_EQ(play->GetChatHistory().GetSize(), 3);
    EXPECT_EQ(std::u16string(play->GetChatHistory()[0].GetBuffer()), u"X: one");
    EXPECT_EQ(std::u16string(play->GetChatHistory()[2].GetBuffer()), u"X: three");
}

// Seat i takes place (own + i) mod 4; every arrival reports EXIT_PLAY once.
TEST_F(PlayTest, TableUsersRotateTheOwnUserToSeatZero)
{
    Run();
    struct Case {
        int ownPlace;
        std::vector<std::u16string> names;
    } cases[] = {
        {1, {u"Me", u"P2", u"P3", u"P0"}},
        {-1, {u"P0", u"P1", u"P2", u"P3"}},
        {3, {u"Me", u"P0", u"P1", u"P2"}},
        {0, {u"Me", u"P1", u"P2", u"P3"}},
    };
    int arrivals = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownPlace);
        Deliver(PKT_TABLE_USERS, TableUsers(c.ownPlace));
        Tick();
        Tick();
        ++arrivals;
        EXPECT_EQ(SeatNames(), c.names);
        EXPECT_EQ(owner.codes, std::vector<uint32_t>(arrivals, EXIT_PLAY));
        EXPECT_EQ(play->IsLocalUser(OWN), c.ownPlace >= 0 ? 1 : 0);
    }
    // The own seat's fields, its URLs and its level from the games played.
    const TRVPlayer* own = play->GetSeat(0);
    EXPECT_EQ(own->occupied, 2);
    EXPECT_EQ(own->gamesPlayed, 25);
    EXPECT_EQ(std::u16string(own->flagUrl.GetBuffer()), u"http://srv/Images/Flags/1.ark");
    EXPECT_EQ(std::u16string(own->levelUrl.GetBuffer()), u"http://srv/Images/Levels/3.ark");
    EXPECT_EQ(own->level, 3);  // 25 reaches thresholds 10 and 20
}

TEST_F(PlayTest, EmptyPlacesAreEmptySeatsAndNeverTheOwnPlace)
{
    Run();
    // The own id (0, 0) matches the empty places' ids; a nonzero high word with a
    // low word of 0 is an empty place too.
    data.identity.ownId = TOVId();
    Wire w;
    Place(w, 0x100, 0, u"A");
    Place(w, 0, 0x55, u"ghost");
    Place(w, 0x102, 0, u"C");
    Place(w, 0, 0, u"");
    Deliver(PKT_TABLE_USERS, w);
    Tick();
    EXPECT_EQ(SeatNames(), (std::vector<std::u16string>{u"A", u"", u"C", u""}));
    const TRVPlayer* empty = play->GetSeat(1);
    EXPECT_EQ(empty->occupied, 0);
    EXPECT_EQ(empty->userId, TOVId());
    EXPECT_EQ(std::u16string(empty->panelText.GetBuffer()), u"?");
    EXPECT_EQ(std::u16string(empty->flagUrl.GetBuffer()), u"");
    EXPECT_EQ(play->FindSeatById(0, 0), -1);
    EXPECT_EQ(play->IsLocalUser(TOVId()), 0);
}

// A body that ends before its layout is dropped whole; the next packet is taken on
// the next tick.
TEST_F(PlayTest, ShortAndLyingBodiesAreDropped)
{
    Run();
    Deliver(PKT_TABLE_USERS, TableUsers(0));
    Tick();
    Tick();
    ASSERT_EQ(owner.codes.size(), 1u);
    Bytes cut = TableUsers(1);
    cut.resize(cut.size() - 8);
    Deliver(PKT_TABLE_USERS, cut);
    Deliver(PKT_PLAYERS_INFO, Wire().I(3).Id(0x101, 0).I(77));  // says 3 entries, holds 1
    Deliver(PKT_AI_TAKEOVER, Wire().Id(0x101, 0).I(9));         // a trailing word is ignored
    Tick();
    Tick();
    EXPECT_EQ(SeatNames(), (std::vector<std::u16string>{u"Me", u"P1", u"P2", u"P3"}));
    EXPECT_EQ(owner.codes.size(), 1u);
    Tick();
    EXPECT_EQ(play->GetSeat(1)->infoValue, 0);
    Tick();
    EXPECT_EQ(std::u16string(play->GetSeat(1)->name.GetBuffer()), u"AI");
}

TEST_F(PlayTest, PlayersInfoSeatLookupAndClearTable)
{
    Run();
    Deliver(PKT_TABLE_USERS, TableUsers(0));
    Deliver(PKT_PLAYERS_INFO, Wire().I(2).Id(0x102, 0).I(500).Id(0x999, 0).I(9));
    data.handOff.joinTableValue = 3;
    Deliver(PKT_CLEAR_TABLE, Bytes{});
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_EQ(play->GetSeat(2)->infoValue, 500);
    EXPECT_EQ(play->GetSeat(1)->infoValue, 0);
    EXPECT_EQ(data.handOff.joinTableValue, 0);
}

// The table chat's line and bubble.
TEST_F(PlayTest, TableChatLinesAndBubbles)
{
    Run();
    Deliver(PKT_TABLE_USERS, TableUsers(0));
    Tick();
    for (const char16_t* p : {u"hi", u"gg", u"bye", u"ok"}) data.resources.phraseLists[3].Add(TOVString(p));
    struct Case {
        int phrase;
        std::u16string name;
        uint32_t sender;
        std::u16string line;  // empty: no line
        int bubbleSeat;
        std::u16string bubble;
    } cases[] = {
        {0, u"Longername", 0x999, u"Longern: typed", -1, u""},
        {0, u"Liar", 0x102, u"P2: typed", 2, u"typed"},  // a seated sender is named by its seat
        {2, u"Q", 0x103, u"P3: gg", 3, u"gg"},
        {5, u"Q", 0x101, u"Sys msg: P1 has quit!", 1, u"Sys msg: P1 has quit!"},
        {9, u"Q", 0x101, u"", 1, u"typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        const int before = play->GetChatHistory().GetSize();
        Deliver(PKT_TABLE_CHAT, Wire().I(c.phrase).S(u"typed").S(c.name).Id(c.sender, 0));
        Tick();
        const TOVStrings& history = play->GetChatHistory();
        if (c.line.empty()) {
            EXPECT_EQ(history.GetSize(), before);
        } else {
            ASSERT_EQ(history.GetSize(), before + 1);
            EXPECT_EQ(std::u16string(history[before].GetBuffer()), c.line);
        }
        if (c.bubbleSeat >= 0) {
            EXPECT_EQ(std::u16string(play->GetSeat(c.bubbleSeat)->bubbleText.GetBuffer()), c.bubble);
            EXPECT_NE(play->GetSeat(c.bubbleSeat)->bubbleTime, 0);
        }
    }
    // The history keeps the last 21 lines.
    for (int i = 0; i < 30; ++i) play->AddChatLine(TOVString::Format(u"%d", i));
    EXPECT_EQ(play->GetChatHistory().GetSize(), 21);
    EXPECT_EQ(std::u16string(play->GetChatHistory()[20].GetBuffer()), u"29");
}

// The lobby messages the play screen handles itself, at once inside the poll.
TEST_F(PlayTest, LobbyMessagesAtTheTable)
{
    Run();
    Deliver(PKT_TABLE_USERS, TableUsers(0));
    Tick();
    for (const char16_t* p : {u"Hello", u"Thanks"}) data.resources.phraseLists[2].Add(TOVString(p));
    const std::vector<std::u16string> expected[] = {{u"[Ann]: typed"}, {u"[Ann]: typed", u"[Bob]: Thanks"}};
    Deliver(MSG_PRIVATE_CHAT, Wire().I(0).I(0).S(u"typed").S(u"Ann"));
    Tick();
    Deliver(MSG_PRIVATE_CHAT, Wire().I(0).I(2).S(u"").S(u"Bob"));
    Tick();
    EXPECT_EQ(std::u16string(play->GetSeat(0)->bubbleText.GetBuffer()), u"[Bob]: Thanks");
    // A phrase the private list does not hold gives no line and no bubble.
    for (int phrase : {3, -1}) {
        play->GetSeat(0)->bubbleText = u"";
        Deliver(MSG_PRIVATE_CHAT, Wire().I(0).I(phrase).S(u"").S(u"Cy"));
        Tick();
        EXPECT_EQ(play->GetChatHistory().GetSize(), 2);
        EXPECT_EQ(std::u16string(play->GetSeat(0)->bubbleText.GetBuffer()), u"");
    }

    Deliver(MSG_SYSTEM_TEXT, Wire().I(0).S(u"Server going down"));
    Deliver(MSG_SYSTEM_TEXT, Wire().I(1));
    Tick();
    EXPECT_EQ(play->GetChatHistory().GetSize(), 3);
    EXPECT_EQ(std::u16string(play->GetSeat(0)->bubbleText.GetBuffer()), u"Server going down");

    Deliver(MSG_BLOCKED_BY, Wire().IdLowFirst(0x102, 0));
    Deliver(MSG_BLOCKED_BY, Wire().IdLowFirst(0x103, 0));
    Deliver(MSG_UNBLOCKED_BY, Wire().IdLowFirst(0x102, 0));
    Tick();
    ASSERT_EQ(data.identity.blockedByList.GetSize(), 1);
    EXPECT_EQ(data.identity.blockedByList[0], TOVId(0x103, 0));

    play->GetSeat(2)->AddCard(5);
    Deliver(MSG_PLAYER_LEFT, Wire().Id(0x102, 0));
    Tick();
    const TRVPlayer* left = play->GetSeat(2);
    EXPECT_EQ(left->userId, TOVId());
    EXPECT_EQ(left->occupied, 0);
    EXPECT_EQ(left->displayState, SEAT_STATE_OUT);
    EXPECT_EQ(left->GetCardCount(), 0);
    EXPECT_EQ(std::u16string(left->name.GetBuffer()), u"");
}

TEST_F(PlayTest, VoiceEvents)
{
    UseVoice();
    Run();
    Deliver(PKT_TABLE_USERS, TableUsers(0));
    Tick();
    data.settings.pocOn = 0;
    EXPECT_EQ(play->OnVoiceEvent(1, 0, 0), 1);
    data.settings.pocOn = 1;
    EXPECT_EQ(play->OnVoiceEvent(1, 0, 0), 0);
    voiceCalls.clear();
    for (uint32_t event : {2u, 3u, 7u, 8u, 9u, 4u}) EXPECT_EQ(play->OnVoiceEvent(event, 0, 0), 0);
    EXPECT_EQ(voiceCalls,
              (std::vector<std::string>{"AcceptEvent", "CloseEvent", "CloseEvent", "CloseEvent", "CloseEvent"}));

    // Only occupied remote seats speak: not the local seat, not an empty seat.
    Deliver(MSG_PLAYER_LEFT, Wire().Id(0x103, 0));
    Tick();
    for (uint32_t low : {OWN.word0, 0u}) play->OnVoiceEvent(0x1001, low, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(play->GetSeat(i)->speaking, 0) << i;
    play->OnVoiceEvent(0x1001, 0x102, 0);
    EXPECT_EQ(play->GetSeat(2)->speaking, 1);
    EXPECT_EQ(play->speakingCount, 1);
    engine->Advance(1000);
    Tick();
    EXPECT_EQ(play->GetSeat(2)->speaking, 1);  // not more than 1000 ms yet
    engine->Advance(1);
    Tick();
    EXPECT_EQ(play->GetSeat(2)->speaking, 0);
    EXPECT_EQ(play->speakingCount, 0);
}

// Leaving and a lost connection in each state: what goes to the server, the exit
// code the owner gets, and whether the fade starts again.
TEST_F(PlayTest, LeavingAndLostConnection)
{
    enum Step { LEAVE, LOSE, NOTICE_OK };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<uint32_t> sentIds;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"leave", {LEAVE}, {MSG_LEAVE_GAME, MSG_LEAVE_TABLE}, {EXIT_LEAVE}},
        {"lost, then OK", {LOSE, NOTICE_OK}, {}, {EXIT_QUIT}},
        {"lost, then a leave", {LOSE, LEAVE}, {MSG_LEAVE_GAME, MSG_LEAVE_TABLE}, {EXIT_QUIT}},
        {"lost while leaving", {LEAVE, LOSE}, {MSG_LEAVE_GAME, MSG_LEAVE_TABLE}, {EXIT_QUIT}},
        {"OK while leaving", {LEAVE, NOTICE_OK}, {MSG_LEAVE_GAME, MSG_LEAVE_TABLE}, {EXIT_QUIT}},
        {"lost only", {LOSE}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (play) play->Release();
        owner.codes.clear();
        Run();
        for (Step step : c.steps) {
            if (step == LEAVE) play->LeaveTable();
            if (step == LOSE) play->OnHubEvent(HUBEVT_CONNECTION_LOST, 0, 0);
            if (step == NOTICE_OK) play->EndOnLostConnection();
        }
        const int fadeLevel = play->GetFadeLevel();
        for (int i = 0; i < 30; ++i) Tick();
        EXPECT_EQ(SentIds(), c.sentIds);
        EXPECT_EQ(owner.codes, c.codes);
        EXPECT_EQ(play->GetState(), c.codes.empty() ? PLAYSTATE_RUNNING : PLAYSTATE_DONE);
        if (c.sentIds.size() == 2) {
            EXPECT_TRUE(sent[0].body.empty());
            EXPECT_EQ(sent[1].body, Bytes(Wire().I(7)));  // the own table
        }
        if (c.steps.size() == 2 && c.steps[0] == LEAVE) {
            EXPECT_EQ(fadeLevel, int{TRVScreen::FULL_LEVEL});
        }
    }
}

TEST_F(PlayTest, LostConnectionAfterTheEndOrBeforeRunningChangesNoCode)
{
    Run();
    play->LeaveTable();
    for (int i = 0; i < 30; ++i) Tick();
    ASSERT_EQ(owner.codes, (std::vector<uint32_t>{EXIT_LEAVE}));
    play->OnHubEvent(HUBEVT_CONNECTION_LOST, 0, 0);
    EXPECT_EQ(play->GetState(), PLAYSTATE_DONE);
    EXPECT_EQ(owner.codes.size(), 1u);

    play->Release();
    Load();
    play->LeaveTable();  // acts in RUNNING only
    play->EndOnLostConnection();
    EXPECT_EQ(play->GetState(), PLAYSTATE_LOADING);
    EXPECT_TRUE(sent.empty() || SentIds().back() == PKT_JOIN_TABLE);
}

// A lost connection reported by the hub itself, from inside the poll.
TEST_F(PlayTest, HubReportsTheLostConnection)
{
    Run();
    play->LeaveTable();
    peer->Lose();
    for (int i = 0; i < 30; ++i) Tick();
    EXPECT_TRUE(play->IsConnectionLost());
    EXPECT_EQ(owner.codes, (std::vector<uint32_t>{EXIT_QUIT}));  // no lobby on a dead hub
}

TEST_F(PlayTest, InputReachesTheFormsWhileRunningOnly)
{
    Load();
    play->HandleMsg(UIMSG_SCREEN_DONE, EXIT_QUIT);
    EXPECT_EQ(play->GetExitCode(), EXIT_QUIT);  // stored in every state
    play->HandleMsg(UIMSG_SCREEN_DONE, EXIT_PLAY);
    EXPECT_EQ(play->GetExitCode(), EXIT_PLAY);
}

// The channels stay parked when the screen goes on its own, and stay with the next
// screen when it reported EXIT_LEAVE (the lobby took them over).
TEST_F(PlayTest, FreeParksOnlyChannelsStillItsOwn)
{
    struct Lobby : TRVHubMsgHandler {
        int OnHubMessage(uint32_t, const void*, int) override { return ++taken, 0; }
        int taken = 0;
    } lobby;
    Run();
    owner.onDone = [this, &lobby](uint32_t code) {
        if (code == EXIT_LEAVE) data.TakeOverChannels(&lobby);
    };
    play->LeaveTable();
    for (int i = 0; i < 30; ++i) Tick();
    ASSERT_EQ(owner.codes, (std::vector<uint32_t>{EXIT_LEAVE}));
    play->Release();
    play = nullptr;
    Deliver(MSG_ECHO, Bytes{});
    Deliver(PKT_BET, Bytes{});
    data.PollHub();
    EXPECT_EQ(lobby.taken, 2);

    // Quitting: the freed screen's channels go to the refusing handler.
    owner.onDone = nullptr;
    owner.codes.clear();
    Run();
    play->OnHubEvent(HUBEVT_CONNECTION_LOST, 0, 0);
    play->EndOnLostConnection();
    for (int i = 0; i < 30; ++i) Tick();
    ASSERT_EQ(owner.codes, (std::vector<uint32_t>{EXIT_QUIT}));
    play->Release();
    play = nullptr;
    sent.clear();
    Deliver(MSG_ECHO, Bytes{1, 2, 3, 4});
    Deliver(PKT_BET, Bytes{});
    EXPECT_EQ(data.PollHub(), 2);  // taken and dropped, not by the freed screen
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(data.hub->GetEventListener(), nullptr);
}

}  // namespace
