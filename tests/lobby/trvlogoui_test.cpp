// The logo screen and the lobby behind it, through the application.
#include "lobbyfixture.h"
#include "tovhostengine.h"
#include "trvhubdrophandler.h"
#include "trvloadingui.h"
#include "trvlogoui.h"

namespace {

// Starts a real application on a recording hub and leaves it on the logo screen. The tests then
// drive time by hand through Tick.
class LogoTest : public appfixture::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The configuration has to be filled in before StartEngine, and the hub and launch data
        // set before the application's Init.
        config.resourceDir = Wide(TARVELO_RES_DIR);
        StartEngine();
        hub = new appfixture::RecordingHub();
        // The id (10001, 0) makes this user the own one; the messages in the tests below repeat
        // it.
        engine->SetLaunch(engine->AddHub(hub), TOVId(10001, 0), u"Me", nullptr);
        // Gives up the test's own reference. The engine's keeps the hub alive, so the plain
        // pointer stays usable, even after the application is released.
        hub->Release();
        app = static_cast<TRVApp*>(CreateTOVApp());
        ASSERT_NE(app, nullptr);
        ASSERT_EQ(app->Init(engine.get(), nullptr), 0);
        logo = dynamic_cast<TRVLogoUI*>(app->GetScreen());
        ASSERT_NE(logo, nullptr);
    }
    // The application goes before the engine it runs on. It is null when a test has released it
    // already or when SetUp failed early.
    void TearDown() override
    {
        if (app) app->Release();
        HostTest::TearDown();
    }
    // Ticks of 50 ms; the number of hub polls they made.
    int Tick(int n)
    {
        // Dropping the earlier calls makes the result count this batch of ticks alone.
        hub->calls.clear();
        for (int i = 0; i < n; ++i) {
            // Time moves first, so the update sees the new clock.
            engine->Advance(50);
            app->Update(0);
        }
        int polls = 0;
        for (const std::string& c : hub->calls) polls += c == "Poll";
        return polls;
    }

    appfixture::RecordingHub* hub = nullptr;
    TRVApp* app = nullptr;
    // Borrowed from the application and dangling once the logo has been replaced.
    TRVLogoUI* logo = nullptr;
};

}  // namespace

TEST_F(LogoTest, TheLobbyRunsOnlyDuringTheHoldAndIsThenTakenOver)
{
    EXPECT_EQ(app->GetScreenId(), SCREEN_LOGO);
    EXPECT_EQ(logo->GetState(), 1);
    TRVLobbyUI* lobby = logo->GetLobby();
    ASSERT_NE(lobby, nullptr);
    // The cast matters: the hub stores the handler base of the lobby, whose address may differ
    // from the lobby's own.
    EXPECT_EQ(hub->handlers[14], static_cast<TRVHubMsgHandler*>(lobby));
    // The back key is answered with 0 and does not cut the fade-in short, as the tick count below
    // shows.
    EXPECT_EQ(logo->HandleMsg(UIMSG_KEYDOWN, UIKEY_BACK), 0);

    // Fade-in, 1500 ms: the lobby is not updated.
    int ticks = 0, polls = 0;
    // The limit of 100 ticks, 5 seconds, turns a stuck state into a failed check instead of an
    // endless loop.
    for (; logo->GetState() == 1 && ticks < 100; ++ticks) polls += Tick(1);
    EXPECT_EQ(polls, 0);
    EXPECT_GE(ticks * 50, TRVLogoUI::FADE_IN_MS);
    EXPECT_EQ(lobby->GetState(), TRVLobbyUI::STATE_FADING_IN);
    // The hold, 2000 ms: the lobby polls on every tick.
    for (ticks = 0, polls = 0; logo->GetState() == 2 && ticks < 100; ++ticks) polls += Tick(1);
    EXPECT_EQ(logo->GetState(), 4);
    EXPECT_EQ(polls, ticks - 1);  // not on the tick that ends the hold
    // 2000 / 50 + 1 = 41 ticks, of which 40 poll.
    EXPECT_EQ(ticks, TRVLogoUI::HOLD_MS / 50 + 1);
    // Fade-out, 1500 ms: no more polls; then the lobby is current, the logo gone.
    lobby->AddRef();
    // Asks the application and not the logo, which is freed when the lobby takes over.
    for (ticks = 0, polls = 0; app->GetScreenId() == SCREEN_LOGO && ticks < 100; ++ticks) polls += Tick(1);
    EXPECT_EQ(polls, 0);
    EXPECT_GE(ticks * 50, TRVLogoUI::FADE_OUT_MS);
    EXPECT_EQ(app->GetScreenId(), SCREEN_LOBBY);
    EXPECT_EQ(app->GetScreen(), static_cast<TOVApp*>(lobby));
    EXPECT_EQ(lobby->GetRefCount(), 2);  // the application's and ours
    lobby->Release();
}

TEST_F(LogoTest, AGameAtTheOwnTableDuringTheHoldGoesOnToTheLoadingScreen)
{
    TRVLobbyUI* lobby = logo->GetLobby();
    // The lobby gets no updates during the logo's fade-in, so this wait runs through it and into
    // the hold.
    for (int ticks = 0; lobby->GetState() != TRVLobbyUI::STATE_ACTIVE && ticks < 100; ++ticks) Tick(1);
    EXPECT_EQ(logo->GetState(), 2);
    ASSERT_EQ(lobby->GetState(), TRVLobbyUI::STATE_ACTIVE);
    // Hands a message body straight to the lobby, without a hub poll, and expects it to be
    // accepted with 0.
    auto deliver = [&](uint32_t id, const Bytes& body) {
        EXPECT_EQ(lobby->OnHubMessage(id, body.data(), static_cast<int>(body.size())), 0);
    };
    deliver(MSG_USER_ENTERED, Wire().Id(90, 0).S(u"Gus").S(u""));
    deliver(MSG_USER_SAT_DOWN, Wire().I(8).Id(10001, 0).S(u"Me").I(0));
    deliver(MSG_USER_SAT_DOWN, Wire().I(8).Id(90, 0).S(u"Gus").I(1));
    // Both players already sit at table 8, in seats 0 and 1. As the own user is among them, the
    // start of this game concerns the own table and makes the lobby leave.
    deliver(MSG_GAME_BEGIN, Wire().I(8).I(2).Id(10001, 0).S(u"Me").Id(90, 0).S(u"Gus"));
    // The lobby fades out and reports its exit while the logo still holds.
    Tick(12);
    EXPECT_EQ(lobby->GetState(), TRVLobbyUI::STATE_DONE);
    // The lobby's exit is kept while the logo plays out, and only then acted on: the next screen
    // is the loading screen, not the lobby.
    EXPECT_EQ(logo->GetState(), 2);
    EXPECT_EQ(app->GetScreenId(), SCREEN_LOGO);
    for (int ticks = 0; app->GetScreenId() == SCREEN_LOGO && ticks < 100; ++ticks) Tick(1);
    EXPECT_EQ(app->GetScreenId(), SCREEN_LOADING);
    EXPECT_NE(dynamic_cast<TRVLoadingUI*>(app->GetScreen()), nullptr);
    EXPECT_EQ(app->GetGameData().handOff.ownTableId, 8);
}

TEST_F(LogoTest, TeardownDuringTheLogoReleasesItsLobby)
{
    // 150 ms, well inside the fade-in, so the lobby exists but has not been updated.
    Tick(3);
    app->Release();
    // Keeps TearDown from releasing the application a second time.
    app = nullptr;
    // The lobby was freed: it parked its channels on the drop handler.
    EXPECT_EQ(hub->handlers[14], TRVHubDropHandler::Get());
}

TEST_F(LogoTest, LeavingAGameMakesAFreshLobbyThatTakesTheChannelsAndLogsIn)
{
    // Declared before the screen that writes to it, and read after that screen has been freed.
    appfixture::ProbeScreen::Record record;
    auto* play = new appfixture::ProbeScreen(&record);
    play->Init(engine.get(), app);
    app->InstallScreenForTest(SCREEN_PLAY, play);
    // Empties the log so that the message looked for below must come from the exit.
    hub->calls.clear();
    EXPECT_EQ(app->HandleMsg(UIMSG_SCREEN_DONE, EXIT_LEAVE), 0);
    EXPECT_TRUE(record.freed);
    auto* lobby = dynamic_cast<TRVLobbyUI*>(app->GetScreen());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(app->GetScreenId(), SCREEN_LOBBY);
    EXPECT_EQ(hub->handlers[14], static_cast<TRVHubMsgHandler*>(lobby));
    EXPECT_EQ(hub->handlers[0], static_cast<TRVHubMsgHandler*>(lobby));
    // No tick has run since the exit, so the new lobby sends this while it is being set up. Its
    // place among the other calls is not checked.
    EXPECT_NE(std::find(hub->calls.begin(), hub->calls.end(), "Send e0001001 20"), hub->calls.end());
}
