#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "tovruntraffic.h"
#include "tovscenario.h"

class TOVRunHost;
class TOVScriptPeer;
class TOVShotWriter;

// Plays a scenario against a running module: the script is the keyboard, the
// stylus and, through the scripted peer, the server (or the embedded or TCP
// server is), and it checks what the module sends, draws, writes and plays.
// Expectations look at what has happened up to their line; the until-* lines tick
// until theirs holds.
class TOVScenarioPlayer {
public:
    struct Setup {
        std::string scriptName;  // names the failing line in the report
        std::string resDir;      // expect-played packages
        std::string saveDir;     // relative expect-file paths
        std::string goldenDir;
        bool updateGolden = false;
        std::function<void()> lose;  // `lost`: breaks the connection whoever the peer is
    };

    // The scripted peer is null for the embedded and TCP servers (their files hold no recv).
    TOVScenarioPlayer(TOVRunHost& host, TOVScriptPeer* peer, TOVShotWriter& shots, Setup setup);

    // 0 when every expectation held; 1 at the first one that did not, with the
    // report "<script>:<line>: <the line>" and, below it, what was seen instead.
    int Run(const TOVScenario& scenario, std::string& report);

private:
    // 0, or 1 and why.
    int Step(const TOVScenarioCommand& c, std::string& why);
    void Ticks(int64_t n);
    // The next message of c's id with that event that no earlier line took: 0 when
    // it matches c's fields (it is taken), 1 when it does not (why says how), 2 when
    // there is none.
    int Take(TOVRunTraffic::Event event, const TOVScenarioCommand& c, std::string& why);
    int ExpectSend(const TOVScenarioCommand& c, std::string& why);
    int ExpectNoSend(const TOVScenarioCommand& c, std::string& why);
    // until-send, until-recv, until-done: ticks until the line holds, within its limit.
    int Until(const TOVScenarioCommand& c, std::string& why);
    int ExpectPixel(const TOVScenarioCommand& c, std::string& why);
    int ExpectFile(const TOVScenarioCommand& c, std::string& why);
    int ExpectPlayed(const TOVScenarioCommand& c, std::string& why);
    // The identity of item n of a sound list of the resource folder: 0, or -1 and why.
    int SoundIdentity(const std::string& package, int item, uint64_t& identity, std::string& why);
    std::string SentSummary() const;

    TOVRunHost& host;
    TOVScriptPeer* peer;
    TOVShotWriter& shots;
    Setup setup;
    // per event and id: where the next unmatched message may be
    std::map<std::pair<int, uint32_t>, size_t> cursor;
    std::map<uint64_t, size_t> playCursor;  // per sound: the same for the plays
};
