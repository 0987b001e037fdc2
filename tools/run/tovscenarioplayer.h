#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "tovscenario.h"

class TOVRunHost;
class TOVScriptPeer;
class TOVShotWriter;

// Plays a scenario against a running module: the script is the server (through
// the scripted peer), the keyboard and the stylus, and it checks what the module
// sends, draws, writes and plays. Expectations look at what has happened up to
// their line; they do not wait.
class TOVScenarioPlayer {
public:
    struct Setup {
        std::string scriptName;  // names the failing line in the report
        std::string resDir;      // expect-played packages
        std::string saveDir;     // relative expect-file paths
        std::string goldenDir;
        bool updateGolden = false;
    };

    TOVScenarioPlayer(TOVRunHost& host, TOVScriptPeer& peer, TOVShotWriter& shots, Setup setup);

    // 0 when every expectation held; 1 at the first one that did not, with the
    // report "<script>:<line>: <the line>" and, below it, what was seen instead.
    int Run(const TOVScenario& scenario, std::string& report);

private:
    // 0, or 1 and why.
    int Step(const TOVScenarioCommand& c, std::string& why);
    void Ticks(int64_t n);
    int ExpectSend(const TOVScenarioCommand& c, std::string& why);
    int ExpectNoSend(const TOVScenarioCommand& c, std::string& why);
    int ExpectPixel(const TOVScenarioCommand& c, std::string& why);
    int ExpectFile(const TOVScenarioCommand& c, std::string& why);
    int ExpectPlayed(const TOVScenarioCommand& c, std::string& why);
    // The identity of item n of a sound list of the resource folder: 0, or -1 and why.
    int SoundIdentity(const std::string& package, int item, uint64_t& identity, std::string& why);
    std::string SentSummary() const;

    TOVRunHost& host;
    TOVScriptPeer& peer;
    TOVShotWriter& shots;
    Setup setup;
    std::map<uint32_t, size_t> sendCursor;  // per id: where the next unmatched message may be
    std::map<uint64_t, size_t> playCursor;  // per sound: the same for the plays
};
