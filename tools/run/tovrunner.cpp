/*
 * Carries one run from options to exit code. Run calls Prepare, loads the module and passes it to
 * Play, which builds transport, peer and host, creates the application and drives it through
 * RunScript or RunFree. The peer stays owned here while the transport moves into the host, so
 * scriptPeer, serverPeer and tcpTransport are plain pointers, at most one of them set, used to
 * break or watch the connection. Teardown order matters throughout: application and host first,
 * then the peer, then the module, and last the temporary save folder.
 */
#include "tovrunner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tovaiswitch.h"
#include "tovcanvas.h"
#include "tovhostengine.h"
#include "tovloopbacktransport.h"
#include "tovmoduleloader.h"
#include "tovrunhost.h"
#include "tovrunreport.h"
#include "tovruntext.h"
#include "tovrunwindow.h"
#include "tovscenario.h"
#include "tovscenarioplayer.h"
#include "tovscriptpeer.h"
#include "tovserverpeer.h"
#include "tovshotwriter.h"
#include "tovtcptransport.h"

namespace {

// The handler does nothing but set this flag, as little else is allowed in a signal handler;
// RunFree looks at it between ticks, so a tick under way is finished.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// The date every scenario sees, so that nothing drawn depends on the day.
TOVDATETIME ScenarioDate()
{
    TOVDATETIME d;
    d.year = 2025;
    d.month = 6;
    d.day = 14;  // the 15th, a Sunday
    d.weekDay = 0;
    d.hour = 12;
    return d;
}

}  // namespace

TOVRunner::TOVRunner(const TOVRunOptions& runOptions) : options(runOptions), saveDir(runOptions.saveDir) {}

TOVRunner::~TOVRunner() = default;

int TOVRunner::Prepare(std::string& error)
{
    std::error_code failed;
    if (!std::filesystem::is_directory(options.resDir, failed)) {
        error = "the resource folder " + options.resDir + " does not exist (--res-dir)";
        return -1;
    }
    if (!std::filesystem::exists(std::filesystem::path(options.resDir) / "Game.ini", failed)) {
        error = "the resource folder " + options.resDir + " holds no Game.ini (--res-dir)";
        return -1;
    }
    if (options.script.empty()) return 0;
    if (TOVScenario::Load(options.script, scenario, error)) {
        // rfind at position 0 tests for a prefix: a message starting with "cannot read" is passed
        // on as it is, others get the script's name in front.
        if (error.rfind("cannot read", 0) != 0) error = options.script + ": " + error;
        return -1;
    }
    const bool tcp = scenario.server == TOVScenario::SERVER_TCP;
    // Both must agree: a tcp scenario without a server address fails, and so does an address with
    // any other scenario.
    if (tcp != !options.serverHost.empty()) {
        error = options.script + (tcp ? ": server tcp needs --server HOST:PORT"
                                      : ": --server plays only a scenario with the header server tcp");
        return -1;
    }
    // A scenario gets a fresh save folder of its own unless it is given one.
    if (!options.saveDirGiven) {
        // mkdtemp writes the chosen name into this array, so it must be writable and not a pointer
        // to a literal. Setting temporarySaveDir is what makes Run delete the folder later; a
        // folder given in the options is never put there.
        char pattern[] = "/tmp/tarvelo-run-XXXXXX";
        if (!mkdtemp(pattern)) {
            error = "cannot make a temporary save folder";
            return -1;
        }
        saveDir = temporarySaveDir = pattern;
    }
    return 0;
}

int TOVRunner::WriteSaveKeys(std::string& error)
{
    for (const TOVScenarioCommand& c : scenario.commands) {
        if (c.kind != TOVScenarioCommand::SAVE_KEY) continue;
        if (TOVAiSwitch::WriteKey(saveDir, c.key, c.value) == 0) continue;
        error = "cannot write " + c.key + " into " + TOVAiSwitch::SaveFilePath(saveDir);
        return -1;
    }
    return 0;
}

int TOVRunner::MakeTransport(std::unique_ptr<TOVHubTransport>& transport, std::string& error)
{
    if (!options.serverHost.empty()) {
        auto tcp = std::make_unique<TOVTcpTransport>();
        if (tcp->Connect(options.serverHost, options.serverPort)) {
            error = "cannot connect to " + options.serverHost + ":" + std::to_string(options.serverPort);
            return -1;
        }
        // Sent before the hub gets the transport, so the hello precedes whatever the hub sends.
        tcp->SendHello(options.userLow, options.userHigh, TOVRunText::ToUtf16(options.nick).c_str());
        tcpTransport = tcp.get();
        transport = std::move(tcp);
        return 0;
    }
    auto loopback = std::make_unique<TOVLoopbackTransport>();
    if (!options.script.empty() && scenario.server == TOVScenario::SERVER_SCRIPT) {
        auto script = std::make_unique<TOVScriptPeer>(loopback.get());
        scriptPeer = script.get();
        peer = std::move(script);
    } else {
        const int seed = scenario.seedGiven ? scenario.seed : options.seed;
        auto server =
            std::make_unique<TOVServerPeer>(loopback.get(), seed, options.userLow, options.userHigh, options.nick);
        serverPeer = server.get();
        peer = std::move(server);
    }
    transport = std::move(loopback);
    return 0;
}

void TOVRunner::LoseConnection()
{
    if (scriptPeer) scriptPeer->Lose();
    if (serverPeer) serverPeer->Lose();
    if (tcpTransport) tcpTransport->Close();
}

int TOVRunner::Run()
{
    std::string error;
    int result = RUN_SETUP;
    if (Prepare(error)) {
        std::fprintf(stderr, "tarvelo-run: %s\n", error.c_str());
    } else {
        TOVModuleLoader loader;
        int loaded = loader.Load(options.module, error);
        if (loaded == TOVModuleLoader::LOAD_OK) {
            result = Play(loader);
        } else {
            std::fprintf(stderr, "tarvelo-run: %s\n", error.c_str());
            if (loaded == TOVModuleLoader::LOAD_NO_ENTRY) result = RUN_NO_ENTRY;
        }
        // The loader unloads the module here, after everything of it is gone.
    }
    // After the loader's scope, so no module code is left that could use the folder.
    if (!temporarySaveDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporarySaveDir, ignored);
    }
    return result;
}

int TOVRunner::Play(TOVModuleLoader& loader)
{
    const bool scripted = !options.script.empty();
    TOVRunConfig config;
    config.resDir = options.resDir;
    config.pictureDir = options.pictures;
    config.saveDir = saveDir;
    config.tickMs = options.tickMs;
    // Scenarios run on the virtual clock, but against a server process on the wall
    // clock; free runs on the wall clock unless --fast.
    config.virtualClock = scripted ? scenario.server != TOVScenario::SERVER_TCP : options.fast;
    config.userLow = options.userLow;
    config.userHigh = options.userHigh;
    config.nick = options.nick;
    config.hasServerUrl = options.hasServerUrl;
    config.serverUrl = options.serverUrl;
    config.logPath = options.log;
    std::string error;
    // options.window asks for a window even beside options.headless, and failing to open one ends
    // the run. A window tried only because a display is available may fail: the error is printed
    // and the run goes on headless.
    if (!scripted && (options.window || (!options.headless && TOVRunWindow::Available()))) {
        window = std::make_unique<TOVRunWindow>();
        if (window->Open(options.zoom, error)) {
            window.reset();
            std::fprintf(stderr, "tarvelo-run: %s\n", error.c_str());
            if (options.window) return RUN_SETUP;
        }
    }
    // Screenshots keep their traffic log beside them unless --log names one.
    if (!scripted && config.logPath.empty() && !options.shots.empty()) config.logPath = options.shots + "/traffic.log";
    if (!scripted) AnnounceFreeRun(config.logPath);
    if (!config.logPath.empty()) {
        std::error_code ignored;
        std::filesystem::path parent = std::filesystem::path(config.logPath).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    }

    std::unique_ptr<TOVHubTransport> transport;
    TOVAiSwitch ai;
    TOVRunHost host;
    TOVApp* app = nullptr;
    if (MakeTransport(transport, error) == 0) {
        // The save file is prepared before Start and CreateApp, so the module finds the values
        // from its first read. A failing step leaves app null and error filled, and the code below
        // then skips the launch but still takes everything down.
        if (options.ai && ai.Apply(saveDir))
            error = "cannot set automatic play in " + TOVAiSwitch::SaveFilePath(saveDir);
        else if (WriteSaveKeys(error) == 0 && host.Start(config, std::move(transport), peer.get(), error) == 0) {
            if (scripted) host.GetEngine()->PinDate(ScenarioDate());
            app = loader.CreateApp();
            if (!app) error = "CreateTOVApp gave no application";
        }
    }
    int result = RUN_SETUP;
    // Kept as a flag because the host owns app after Launch and may release it during the run.
    const bool launched = app != nullptr;
    if (launched) {
        TOVShotWriter shots;
        shots.SetFolder(options.shots);
        shots.SetInterval(options.shotEveryMs);
        const int32_t start = host.Now();
        host.SetPaced(!config.virtualClock);
        if (!scripted) {
            host.GetTraffic().SetKeep(FREE_RUN_TRAFFIC);
            host.KeepPlays(FREE_RUN_PLAYS);
        }
        // The callback refers to shots, which dies at the end of this block while host lives on,
        // so it is cleared after the run. Times count from start, not from the host clock's zero.
        host.SetFrameCallback([&] { shots.OnFrame(*host.GetCanvas(), host.Now() - start); });
        host.Launch(app);
        result = scripted ? RunScript(host, shots) : RunFree(host);
        host.SetFrameCallback(nullptr);
    } else {
        std::fprintf(stderr, "tarvelo-run: %s\n", error.c_str());
    }
    // Everything that may hold the module's objects goes before the module.
    host.Shutdown();
    // Shutdown has released the hub with its transport and dropped the host's pointer to the peer,
    // so these pointers are cleared and the peer can be destroyed.
    scriptPeer = nullptr;
    serverPeer = nullptr;
    tcpTransport = nullptr;
    peer.reset();
    window.reset();
    // After Shutdown, because until then the module could still write its save file.
    if (ai.Restore()) std::fprintf(stderr, "tarvelo-run: cannot restore TRV\\AI in the save file\n");
    if (!scripted && !options.shots.empty() && launched)
        std::printf("tarvelo-run: screenshots in %s, traffic log in %s\n", options.shots.c_str(),
                    config.logPath.c_str());
    return result;
}

void TOVRunner::AnnounceFreeRun(const std::string& logPath) const
{
    std::string how = window ? "in a window" : options.fast ? "headless, fast," : "headless";
    if (options.forMs > 0) {
        char seconds[32];
        // %g drops trailing zeros: 90000 ms gives 90 and 1500 ms gives 1.5.
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(options.forMs) / 1000.0);
        how += std::string(" for ") + seconds + " s";
    }
    std::string against = options.serverHost.empty()
                              ? "the built-in server"
                              : "the server at " + options.serverHost + ":" + std::to_string(options.serverPort);
    std::printf("tarvelo-run: %s against %s; Ctrl-C stops\n", how.c_str(), against.c_str());
    // The strings joined in the arguments live until printf returns, so their c_str() pointers
    // stay valid for the call.
    std::printf("tarvelo-run: screenshots %s, traffic log %s, save folder %s\n",
                options.shots.empty() ? "none (--shots DIR)" : ("in " + options.shots).c_str(),
                logPath.empty() ? "none (--log FILE)" : ("in " + logPath).c_str(), saveDir.c_str());
    // Shows the announcement at once even when output goes to a pipe, as the run may be long.
    std::fflush(stdout);
}

int TOVRunner::RunScript(TOVRunHost& host, TOVShotWriter& shots)
{
    TOVScenarioPlayer::Setup setup;
    setup.scriptName = options.script;
    setup.resDir = options.resDir;
    setup.saveDir = saveDir;
    setup.goldenDir = options.goldenDir;
    setup.updateGolden = options.updateGolden;
    setup.lose = [this] { LoseConnection(); };
    TOVScenarioPlayer player(host, scriptPeer, shots, setup);
    std::string report;
    const int failed = player.Run(scenario, report);
    if (failed) {
        std::fprintf(stderr, "%s\n", report.c_str());
        return RUN_FAILED;
    }
    std::printf("%s: every expectation held (%lld ticks)\n", options.script.c_str(),
                static_cast<long long>(host.GetTickCount()));
    return RUN_OK;
}

// The order of the checks decides the outcome when several hold in one tick. A goal comes first,
// so with a goal of 3 hands the third one succeeds even if the module ends with it; with both
// goals set, either one is enough. result is touched only on failure and otherwise keeps the
// caller's RUN_OK.
std::string TOVRunner::FreeRunEnding(TOVRunHost& host, const TOVRunReport& report, int64_t elapsedMs,
                                     int& result) const
{
    const bool goal = options.hands > 0 || options.cycles > 0;
    if (options.hands > 0 && report.GetHands() >= options.hands) return std::to_string(report.GetHands()) + " hands";
    if (options.cycles > 0 && report.GetCycles() >= options.cycles)
        return "back in a new lobby " + std::to_string(report.GetCycles()) + " time(s)";
    // A module that ends closes its connection: its ending comes first.
    if (host.IsDone()) {
        if (!goal) return "the module ended";
        std::fprintf(stderr, "tarvelo-run: the module ended before the goal of the run\n");
        result = RUN_FAILED;
        return "the module ended before the goal";
    }
    if ((serverPeer && serverPeer->IsClosed()) || (tcpTransport && tcpTransport->IsLost())) {
        std::fprintf(stderr, "tarvelo-run: the server closed the connection\n");
        result = RUN_FAILED;
        return "the server closed the connection";
    }
    // Comes before the stall check and leaves result alone: running out of time is no failure,
    // even with the goal unreached.
    if (options.forMs > 0 && elapsedMs >= options.forMs) return "the time of --for ran out";
    // Measured on the host's clock, so with --fast the 600 s are virtual time.
    if (goal && host.Now() - report.GetLastProgressMs() >= STALL_MS) {
        std::fprintf(stderr, "tarvelo-run: stalled: no hand ended and no new lobby came for %lld s\n",
                     static_cast<long long>(STALL_MS / 1000));
        result = RUN_FAILED;
        return "stalled";
    }
    return "";
}

int TOVRunner::RunFree(TOVRunHost& host)
{
    const int32_t start = host.Now();
    const auto wallStart = std::chrono::steady_clock::now();
    // Cleared before the handlers are installed, so a signal arriving right after is not lost.
    stopRequested = 0;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    int result = RUN_OK;
    TOVRunReport report;
    // Launch may already have caused traffic. From here on the report reads once a tick, because
    // the host keeps only the last FREE_RUN_TRAFFIC entries.
    report.Read(host.GetTraffic(), host.Now());
    std::string ending = "stopped (Ctrl-C)";
    while (!stopRequested) {
        if (window) {
            TOVRunWindow::Input input;
            if (!window->Poll(input)) {
                ending = "the window was closed";
                break;
            }
            for (const auto& m : input) host.QueueInput(m.first, m.second);
        }
        host.Tick();
        report.Read(host.GetTraffic(), host.Now());
        if (window) window->Present(*host.GetCanvas());
        std::string why = FreeRunEnding(host, report, host.Now() - start, result);
        if (!why.empty()) {
            ending = why;
            break;
        }
    }
    // With the default action back, another Ctrl-C during the report or teardown ends the process
    // at once.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    report.Finish();
    const auto wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart).count();
    // The two durations differ on the virtual clock, where host time can run ahead of wall time.
    std::printf("%s", report.Text(host.Now() - start, wallMs, ending).c_str());
    std::fflush(stdout);
    return result;
}
