#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framecounter.h"
#include "measuredapp.h"
#include "tovmoduleloader.h"

class QueuedPeer;
class RoadTransport;
class TOVRunHost;
class TOVServerPeer;

// The module on the automatic road, in process: the runner's host on the virtual
// clock, the embedded simulated server with a fixed seed as the peer, "TRV\AI" 1 in
// a fresh save file. Each Step is one frame, whose HandleMsg, Render and Update are
// counted; the server works between frames.
class FrameRoad {
public:
    // The screens a frame is put down to, by what the road shows from outside: the
    // logo for its fixed length, the lobby, and the table from the game's begin
    // (the lobby's fade and the loading screen with it) until a new lobby logs in.
    static constexpr int SCREEN_LOGO = 0;
    static constexpr int SCREEN_LOBBY = 1;
    static constexpr int SCREEN_TABLE = 2;
    static constexpr int SCREEN_COUNT = 3;
    static const char* ScreenName(int screen);

    struct Setup {
        std::string module;
        std::string resDir;
        std::string pictureDir;
        int seed = 1;
        int tickMs = 50;
        bool kernelCounter = true;  // false: cycles (valgrind counts by itself)
    };

    struct Frame {
        int64_t tick = 0;    // as the module's Update got it
        int32_t timeMs = 0;  // virtual time since the start
        int screen = SCREEN_LOGO;
        uint64_t count = 0;  // instructions or cycles of the frame's calls
        uint64_t calls[MeasuredApp::CALL_KINDS] = {};  // the count by kind of call
    };

    explicit FrameRoad(const Setup& roadSetup);
    ~FrameRoad();
    FrameRoad(const FrameRoad&) = delete;
    FrameRoad& operator=(const FrameRoad&) = delete;

    // Loads and starts the module: 0, or -1 and why.
    int Start(std::string& error);
    // One frame; false once the module has ended. collect: its calls run inside
    // frameBenchCollected.
    bool Step(Frame& frame, bool collect = false);
    const FrameCounter& GetCounter() const { return counter; }

private:
    void Stop();

    Setup setup;
    TOVModuleLoader loader;
    FrameCounter counter;
    MeasuredApp::Meter meter;
    std::string saveDir;
    std::unique_ptr<TOVServerPeer> server;
    std::unique_ptr<QueuedPeer> queued;
    std::unique_ptr<TOVRunHost> host;
    RoadTransport* transport = nullptr;  // owned by the host's hub
    int32_t startMs = 0;
    int screen = SCREEN_LOGO;
};
