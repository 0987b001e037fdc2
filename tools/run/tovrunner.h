#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tovrunoptions.h"
#include "tovscenario.h"

class TOVHubTransport;
class TOVModuleLoader;
class TOVRunHost;
class TOVRunPeer;
class TOVRunReport;
class TOVRunWindow;
class TOVScriptPeer;
class TOVServerPeer;
class TOVTcpTransport;
class TOVShotWriter;

// One run of tarvelo-run: loads the module, sets up the host with the peer the
// options ask for, drives the module (a scenario, or freely until it ends, the
// time runs out or the window closes) and takes everything down again.
class TOVRunner {
public:
    static constexpr int RUN_OK = 0;
    static constexpr int RUN_FAILED = 1;  // a scenario's expectation did not hold
    static constexpr int RUN_SETUP = 2;  // bad script, missing module, no connection, ...
    static constexpr int RUN_NO_ENTRY = 3;  // the module exports no CreateTOVApp
    // A free run with a goal stalls when neither a hand ended nor a new lobby came this long.
    static constexpr int64_t STALL_MS = 600000;
    // The traffic a free run keeps (for nothing but its reports).
    static constexpr size_t FREE_RUN_TRAFFIC = 256;
    // The played sounds a free run keeps (nothing reads them there).
    static constexpr size_t FREE_RUN_PLAYS = 256;

    explicit TOVRunner(const TOVRunOptions& runOptions);
    ~TOVRunner();

    // The program's exit code; reports go to standard output and errors to standard error.
    int Run();

private:
    // Reads the scenario and chooses the save folder: 0, or -1 and why.
    int Prepare(std::string& error);
    // With the module loaded: sets up the host, drives the module, takes it all down.
    int Play(TOVModuleLoader& loader);
    int RunScript(TOVRunHost& host, TOVShotWriter& shots);
    int RunFree(TOVRunHost& host);
    // One free-run tick's ending: empty to go on, else why it ends (result set when it fails).
    std::string FreeRunEnding(TOVRunHost& host, const TOVRunReport& report, int64_t elapsedMs,
                              int& result) const;
    // Says at the start of a free run what it does and where its files go.
    void AnnounceFreeRun(const std::string& logPath) const;
    // The scenario's save-key lines, written into the save file before the module starts.
    int WriteSaveKeys(std::string& error);
    // The scripted peer, TCP to a server process, or the embedded peer.
    int MakeTransport(std::unique_ptr<TOVHubTransport>& transport, std::string& error);
    // Breaks the connection, whoever the peer is (a scenario's `lost`).
    void LoseConnection();

    TOVRunOptions options;
    TOVScenario scenario;
    std::string saveDir;
    std::string temporarySaveDir;  // removed after a scenario
    std::unique_ptr<TOVRunPeer> peer;
    TOVScriptPeer* scriptPeer = nullptr;
    TOVServerPeer* serverPeer = nullptr;
    TOVTcpTransport* tcpTransport = nullptr;  // a --server run's connection, owned by the host
    std::unique_ptr<TOVRunWindow> window;  // free runs with a display
};
