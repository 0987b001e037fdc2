/*
 * Start loads the module, makes a temporary save folder, joins the simulated server to a host and
 * launches the application wrapped in a MeasuredApp. Step then runs one host tick, adds up what
 * the wrapper left in the shared meter, and reads the transport and the queue to choose the next
 * frame's screen. Start has to succeed before Step is of use, and the destructor takes everything
 * down through Stop.
 */
#include "frameroad.h"

#include <cstdlib>
#include <filesystem>

#include "queuedpeer.h"
#include "roadtransport.h"
#include "tovaiswitch.h"
#include "tovrunhost.h"
#include "tovserverpeer.h"
#include "trvlobbymsgids.h"
#include "trvlogoui.h"

namespace {

inline constexpr uint32_t USER_LOW = 10001;
inline constexpr int32_t LOGO_MS = TRVLogoUI::FADE_IN_MS + TRVLogoUI::HOLD_MS + TRVLogoUI::FADE_OUT_MS;
const char* const SCREEN_NAMES[FrameRoad::SCREEN_COUNT] = {"logo", "lobby", "table"};

}  // namespace

const char* FrameRoad::ScreenName(int id) { return id >= 0 && id < SCREEN_COUNT ? SCREEN_NAMES[id] : "?"; }

FrameRoad::FrameRoad(const Setup& roadSetup) : setup(roadSetup), counter(roadSetup.kernelCounter)
{
    meter.counter = &counter;
}

FrameRoad::~FrameRoad() { Stop(); }

int FrameRoad::Start(std::string& error)
{
    if (loader.Load(setup.module, error) != TOVModuleLoader::LOAD_OK) return -1;
    char pattern[] = "/tmp/frame-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        error = "cannot make a save folder";
        return -1;
    }
    saveDir = pattern;
    if (TOVAiSwitch::WriteKey(saveDir, "TRV\\AI", "1")) {
        error = "cannot write " + TOVAiSwitch::SaveFilePath(saveDir);
        return -1;
    }
    auto loopback = std::make_unique<RoadTransport>();
    // Kept before the move into the host below, as Step still reads from it.
    transport = loopback.get();
    server = std::make_unique<TOVServerPeer>(transport, setup.seed, USER_LOW, 0, "Player");
    queued = std::make_unique<QueuedPeer>(*server);
    host = std::make_unique<TOVRunHost>();
    TOVRunConfig config;
    config.resDir = setup.resDir;
    config.saveDir = saveDir;
    config.pictureDir = setup.pictureDir;
    config.tickMs = setup.tickMs;
    config.userLow = USER_LOW;
    config.nick = "Player";
    if (host->Start(config, std::move(loopback), queued.get(), error)) return -1;
    MeasuredApp* app = MeasuredApp::Create(loader.CreateApp(), meter);
    if (!app) {
        error = "CreateTOVApp gave no application";
        return -1;
    }
    startMs = host->Now();
    host->Launch(app);
    return 0;
}

bool FrameRoad::Step(Frame& frame, bool collect)
{
    if (!host || host->IsDone()) return false;
    frame.timeMs = host->Now() - startMs;
    // Checked before the tick, so the first frame at or past LOGO_MS already counts as lobby.
    if (screen == SCREEN_LOGO && frame.timeMs >= LOGO_MS) screen = SCREEN_LOBBY;
    frame.screen = screen;
    for (uint64_t& spent : meter.spent) spent = 0;
    meter.collected = collect;
    host->Tick();
    meter.collected = false;
    frame.tick = host->GetTickCount();
    frame.count = 0;
    // Stores each kind's count and adds it to the total in one go.
    for (int k = 0; k < MeasuredApp::CALL_KINDS; ++k) frame.count += frame.calls[k] = meter.spent[k];
    // What the frame took and sent decides the screen of the next one.
    for (uint32_t id : transport->TakeReceived())
        if (id == MSG_GAME_BEGIN) screen = SCREEN_TABLE;
    // A login matters only after a game, so the first lobby's own login changes nothing.
    for (const TOVHubMessage& m : queued->GetQueued())
        if (m.id == MSG_LOGIN && screen == SCREEN_TABLE) screen = SCREEN_LOBBY;
    return true;
}

void FrameRoad::Stop()
{
    // Everything that may hold the module's objects goes before the module.
    if (host) host->Shutdown();
    // The host goes first because it uses queued, which in turn refers to server.
    host.reset();
    transport = nullptr;
    queued.reset();
    server.reset();
    loader.Unload();
    if (!saveDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
    }
}
