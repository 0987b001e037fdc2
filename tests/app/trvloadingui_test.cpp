// The loading screen: the play screen's loading steps behind the bar, its Update
// from the next tick on, the time-out, the hand-over and the release of a play
// screen never handed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "appfixture.h"
#include "ownerprobe.h"
#include "trvgamedata.h"
#include "trvhubdrophandler.h"
#include "trvloadingui.h"
#include "trvplayui.h"

namespace {

using appfixture::RecordingHub;

using Owner = OwnerProbe;

class LoadingTest : public appfixture::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        config.resourceDir = Wide(TARVELO_RES_DIR);
        StartEngine();
        data.host.engine = engine.get();
        data.host.canvas = engine->GetCanvas();
        data.host.resourceDir = engine->GetResourceDir();
        hub = new RecordingHub;
        data.hub = hub;
        data.handOff.playLoadingStep = 5;  // the loading screen starts it again
        loading = TRVLoadingUI::Create(&data);
        ASSERT_EQ(data.handOff.playLoadingStep, 0);
        ASSERT_EQ(loading->Init(engine.get(), &owner), 0);
    }
    void TearDown() override
    {
        if (loading) loading->Release();
        data.CloseHub();
        HostTest::TearDown();
    }
    int Polls() const { return static_cast<int>(std::count(hub->calls.begin(), hub->calls.end(), "Poll")); }
    // One tick: Update, then the clock moves on. The progress after it and whether
    // the play screen polled the hub.
    std::pair<int, bool> Tick()
    {
        const int before = Polls();
        loading->Update(0);
        engine->Tick();
        return {loading->GetProgress(), Polls() > before};
    }

    TRVGameData data;
    RecordingHub* hub = nullptr;
    Owner owner;
    TRVLoadingUI* loading = nullptr;
};

TEST_F(LoadingTest, StepsBehindTheBarThenThePlayScreensUpdate)
{
    ASSERT_NE(loading->GetPlayScreen(), nullptr);
    int ticks = 0;
    while (loading->GetState() == 1 && ticks++ < 100) EXPECT_EQ(Tick(), std::make_pair(0, false));
    std::vector<int> progress;
    std::vector<bool> polled;
    for (int i = 0; i < 12; ++i) {
        auto [p, poll] = Tick();
        progress.push_back(p);
        polled.push_back(poll);
    }
    EXPECT_EQ(progress, (std::vector<int>{11, 22, 33, 44, 55, 66, 77, 88, 88, 90, 90, 90}));
    // No Update on the tick on which Init returned 0; from the next tick on, every tick.
    EXPECT_EQ(polled, (std::vector<bool>{false, false, false, false, false, false, false, false, false, false, true,
                                         true}));
    EXPECT_EQ(loading->GetPlayScreen()->GetState(), PLAYSTATE_RUNNING);
    EXPECT_TRUE(owner.codes.empty());

    // The play screen never reported: 10000 ms after Init the loading screen does.
    engine->Advance(10000);
    Tick();
    EXPECT_EQ(loading->GetState(), 4);
    Tick();
    Tick();  // the 10-ms fade-out is reported one Update after it ends
    EXPECT_EQ(owner.codes, (std::vector<uint32_t>{EXIT_PLAY}));
    EXPECT_EQ(loading->HandleMsg(UIMSG_KEYDOWN, UIKEY_BACK), 0);

    TRVPlayUI* play = loading->TakePlayScreen();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(loading->GetProgress(), 100);
    EXPECT_EQ(loading->GetPlayScreen(), nullptr);
    EXPECT_EQ(loading->TakePlayScreen(), nullptr);
    loading->Release();
    loading = nullptr;
    EXPECT_EQ(play->GetState(), PLAYSTATE_RUNNING);  // handed over: still alive
    play->Release();
}

// A play screen never handed over goes with the loading screen: its hub links are
// dropped and its channels parked.
TEST_F(LoadingTest, FreeReleasesAPlayScreenNotHandedOver)
{
    for (int i = 0; i < 60 && loading->GetProgress() < 90; ++i) Tick();
    ASSERT_EQ(loading->GetProgress(), 90);
    ASSERT_EQ(hub->listener, static_cast<TRVHubEventListener*>(loading->GetPlayScreen()));
    hub->calls.clear();
    loading->Release();
    loading = nullptr;
    EXPECT_EQ(hub->listener, nullptr);
    EXPECT_EQ(hub->handlers[15], nullptr);
    EXPECT_EQ(hub->handlers[14], TRVHubDropHandler::Get());
    EXPECT_EQ(hub->handlers[0], TRVHubDropHandler::Get());
    EXPECT_NE(std::find(hub->calls.begin(), hub->calls.end(), "Unregister 15"), hub->calls.end());
}

}  // namespace
