/*
 * Builds the surroundings one module runs in and steps it tick by tick. Start wires engine, log,
 * peer and hub together and must succeed before Launch, which hands the module the engine. Each
 * Tick then advances the engine and the peer, delivers queued input, and lets the module render
 * and update, while callbacks from the hub and the file layer fill the traffic record and the
 * write counts. Shutdown undoes this in dependency order; the destructor calls it too.
 */
#include "tovrunhost.h"

#include <filesystem>
#include <thread>

#include "tovapp.h"
#include "tovfile.h"
#include "tovhostengine.h"
#include "tovhosthub.h"
#include "tovloopbacktransport.h"
#include "tovrunengine.h"
#include "tovrunpeer.h"
#include "tovruntext.h"

namespace {

// GetPlays returns a reference, so the empty answer needs an object that outlives the call.
const std::deque<TOVRunAudio::PlayRecord> NO_PLAYS;

// Makes save/./a.ini and save/a.ini one key. It works on the text alone: links are not followed
// and a relative path does not match its absolute form.
std::string NormalPath(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

}  // namespace

TOVRunHost::TOVRunHost() = default;

TOVRunHost::~TOVRunHost() { Shutdown(); }

int TOVRunHost::Start(const TOVRunConfig& config, std::unique_ptr<TOVHubTransport> transport, TOVRunPeer* runPeer,
                      std::string& error)
{
    std::error_code failed;
    std::filesystem::create_directories(config.saveDir, failed);
    if (failed) {
        error = "cannot make the save folder " + config.saveDir + ": " + failed.message();
        return -1;
    }
    TOVHostConfig hostConfig;
    hostConfig.resourceDir = TOVRunText::ToTov(config.resDir);
    hostConfig.saveDir = TOVRunText::ToTov(config.saveDir);
    hostConfig.systemIniPath = TOVRunText::ToTov(config.saveDir + "/Host.ini");
    hostConfig.pictureStore = TOVRunText::ToTov(config.pictureDir);
    engine = TOVHostEngine::Create(hostConfig);
    if (!engine) {
        error = "cannot make the host engine";
        return -1;
    }
    // Nothing in the runner reads the record of picture addresses.
    engine->GetTransfer().KeepRequests(false);
    tickMs = config.tickMs;
    if (config.virtualClock)
        engine->UseVirtualClock(1000, tickMs);
    else
        engine->UseRealClock();
    runEngine = std::make_unique<TOVRunEngine>(*engine);

    if (!config.logPath.empty()) {
        log.open(config.logPath, std::ios::out | std::ios::trunc);
        if (!log) {
            error = "cannot write the traffic log " + config.logPath;
            return -1;
        }
    }
    peer = runPeer;
    // The cast must come before the transport is moved into the hub, which leaves this pointer
    // empty.
    if (auto* loopback = dynamic_cast<TOVLoopbackTransport*>(transport.get()); loopback && peer)
        loopback->SetSendCallback([this](uint32_t id, const uint8_t* body, int length) {
            if (peer) peer->OnClientMessage(id, body, length);
        });
    hub = TOVHostHub::Create(std::move(transport));
    if (!hub) {
        error = "cannot make the hub";
        return -1;
    }
    hub->SetClock([this] { return static_cast<int64_t>(Now()); });
    if (log.is_open()) hub->SetTrafficLog([this](const std::string& line) { log << line << '\n'; });
    hub->SetObserver([this](TOVHostHub::TrafficEvent event, uint32_t id, const uint8_t* body, int length) {
        // Indexed by the hub's event value, so the order here must follow that enum.
        static const TOVRunTraffic::Event EVENTS[] = {TOVRunTraffic::SENT, TOVRunTraffic::ARRIVED,
                                                      TOVRunTraffic::TAKEN};
        traffic.Add(EVENTS[event], id, body, length, Now());
    });
    TOVFile::SetWriteObserver(OnFileWritten, this);

    const uint32_t handle = engine->AddHub(hub);
    const TOVString url = TOVRunText::ToTov(config.serverUrl);
    engine->SetLaunch(handle, TOVId(config.userLow, config.userHigh), TOVRunText::ToTov(config.nick),
                      config.hasServerUrl ? &url : nullptr);
    return 0;
}

void TOVRunHost::Launch(TOVApp* application)
{
    app = application;
    if (!app) return;
    TOVAppInfo info;
    app->GetInfo(&info);
    app->Init(runEngine.get(), nullptr);
}

int32_t TOVRunHost::Now() const { return engine ? engine->Now() : 0; }

TOVCanvas* TOVRunHost::GetCanvas() const { return engine ? engine->GetCanvas() : nullptr; }

const std::deque<TOVRunAudio::PlayRecord>& TOVRunHost::GetPlays() const
{
    const TOVRunAudio* audio = runEngine ? runEngine->GetAudio() : nullptr;
    return audio ? audio->GetPlays() : NO_PLAYS;
}

void TOVRunHost::KeepPlays(size_t count)
{
    if (TOVRunAudio* audio = runEngine ? runEngine->GetAudio() : nullptr) audio->SetKeep(count);
}

void TOVRunHost::OnFileWritten(const std::string& path, void* context)
{
    ++static_cast<TOVRunHost*>(context)->writes[NormalPath(path)];
}

int TOVRunHost::GetWriteCount(const std::string& path) const
{
    auto found = writes.find(NormalPath(path));
    return found == writes.end() ? 0 : found->second;
}

void TOVRunHost::Pace()
{
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    // Up to a second late, the ticks catch up: 300 ms behind at 50 ms a tick, they run without
    // sleeping until level. Beyond that the schedule restarts from now, as it does on the first
    // tick, when nextTick is not set yet.
    if (ticks == 0 || nextTick < now - std::chrono::seconds(1)) nextTick = now;
    std::this_thread::sleep_until(nextTick);
    nextTick += std::chrono::milliseconds(tickMs);
}

int TOVRunHost::Tick()
{
    if (done || !app || !engine) return 0;
    if (pacing) Pace();
    ++ticks;
    engine->Tick();
    if (peer) peer->Tick(Now());
    // HandleMsg may queue nothing new: the input of this tick is what was there before it.
    std::vector<std::pair<uint32_t, uint32_t>> now;
    now.swap(input);
    for (const auto& m : now) app->HandleMsg(m.first, m.second);
    app->Render();
    const bool ended = static_cast<uint32_t>(app->Update(static_cast<int>(ticks))) == UIMSG_SCREEN_DONE;
    if (ended) {
        // The frame callback below still runs for this last tick; the canvas comes from the
        // engine, which outlives the module's release.
        done = true;
        ReleaseApp();
    }
    if (onFrame) onFrame();
    return ended ? 1 : 0;
}

void TOVRunHost::ReleaseApp()
{
    if (app) app->Release();
    app = nullptr;
}

void TOVRunHost::Shutdown()
{
    // The module goes first, while the engine and hub it may use still exist. runEngine holds a
    // reference to engine and so goes before it, and the log closes after the hub that writes to
    // it.
    ReleaseApp();
    // Start registers the write observer only once the hub exists, so without a hub there is none
    // to remove.
    if (hub) {
        TOVFile::SetWriteObserver(nullptr, nullptr);
        hub->Release();
    }
    hub = nullptr;
    peer = nullptr;
    runEngine.reset();
    engine.reset();
    if (log.is_open()) log.close();
}
