#pragma once
#include <cstdint>
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tovhubtransport.h"
#include "tovrunaudio.h"
#include "tovruntraffic.h"

class TOVApp;
class TOVCanvas;
class TOVHostEngine;
class TOVHostHub;
class TOVRunEngine;
class TOVRunPeer;

// How the host is set up for one run.
struct TOVRunConfig {
    std::string resDir;
    std::string saveDir;         // the host ini (Host.ini) lives there too
    std::string pictureDir;      // the picture store the transfer service serves http addresses from
    int tickMs = 50;
    bool virtualClock = true;    // false: wall milliseconds
    uint32_t userLow = 0, userHigh = 0;
    std::string nick;
    bool hasServerUrl = false;   // the launch block ends after the nickname otherwise
    std::string serverUrl;
    std::string logPath;         // the traffic log; empty: none
};

// The host application around one module: engine, hub and launch block, and the
// tick that drives the module: the clock, the peer, the input of the tick through
// HandleMsg, Render, Update.
class TOVRunHost {
public:
    TOVRunHost();
    ~TOVRunHost();
    TOVRunHost(const TOVRunHost&) = delete;
    TOVRunHost& operator=(const TOVRunHost&) = delete;

    // Engine, hub over the transport (its messages go to the peer when the transport
    // is in-process), launch block. 0, or -1 and why.
    int Start(const TOVRunConfig& config, std::unique_ptr<TOVHubTransport> transport, TOVRunPeer* peer,
              std::string& error);
    // Takes over the application's reference; GetInfo, then Init(engine, 0).
    void Launch(TOVApp* application);

    void QueueInput(uint32_t msg, uint32_t param) { input.emplace_back(msg, param); }
    // One tick. Returns 1 when the module asked to close in it (it is then released).
    int Tick();
    // Called at the end of every tick.
    void SetFrameCallback(std::function<void()> callback) { onFrame = std::move(callback); }
    // Paced: every tick starts one tick length of wall time after the one before
    // (after a stall the ticks go on from now instead of catching up).
    void SetPaced(bool paced) { pacing = paced; }

    bool IsDone() const { return done; }
    int64_t GetTickCount() const { return ticks; }
    int32_t Now() const;
    int GetTickMs() const { return tickMs; }
    TOVCanvas* GetCanvas() const;
    TOVHostEngine* GetEngine() const { return engine.get(); }
    const std::deque<TOVRunAudio::PlayRecord>& GetPlays() const;
    // Keeps only the last `count` played sounds (0: all, the default); for long free runs.
    void KeepPlays(size_t count);
    // The hub traffic both ways since Start.
    TOVRunTraffic& GetTraffic() { return traffic; }
    // How many times the module (or anything in this process) completed a write of
    // the file at that host path since Start. The platform has one write observer, so
    // the host started last counts.
    int GetWriteCount(const std::string& path) const;

    // Releases the application when it still lives, then the engine and the hub:
    // everything that may hold the module's objects, so the module can be unloaded.
    void Shutdown();

private:
    void ReleaseApp();
    void Pace();
    static void OnFileWritten(const std::string& path, void* context);

    std::unique_ptr<TOVHostEngine> engine;
    std::unique_ptr<TOVRunEngine> runEngine;
    TOVHostHub* hub = nullptr;
    TOVRunPeer* peer = nullptr;
    TOVApp* app = nullptr;
    std::vector<std::pair<uint32_t, uint32_t>> input;
    std::function<void()> onFrame;
    std::ofstream log;
    TOVRunTraffic traffic;
    std::map<std::string, int> writes;  // by lexically normal path
    bool pacing = false;
    std::chrono::steady_clock::time_point nextTick;
    int tickMs = 50;
    int64_t ticks = 0;
    bool done = false;
};
