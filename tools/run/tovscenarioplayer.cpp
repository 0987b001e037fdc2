/*
 * Carries out a parsed scenario one command at a time against the host and turns the first failing
 * command into a report. Some commands act, by ticking the host, queueing input or delivering
 * messages; others only inspect the traffic, the canvas, the plays or the save folder as they
 * stand. Message and sound expectations share state through cursors that remember what earlier
 * lines consumed, so the same expectation written twice needs two occurrences. The order of the
 * lines is therefore part of the meaning of a scenario.
 */
#include "tovscenarioplayer.h"

#include <cstdio>
#include <filesystem>

#include "tovaudiomanager.h"
#include "tovcanvas.h"
#include "tovinifile.h"
#include "tovruninput.h"
#include "tovrunhost.h"
#include "tovruntext.h"
#include "tovscriptpeer.h"
#include "tovshotwriter.h"

namespace {

std::string Id(uint32_t id)
{
    // The prefix, eight digits and the terminator take 11 of the 16 characters.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", id);
    return text;
}

std::string Body(const TOVRunTraffic::Entry& m)
{
    return m.body.empty() ? "an empty body" : "body " + TOVBodyPattern::Hex(m.body.data(), m.body.size());
}

// How many entries of the traffic a failed wait shows.
inline constexpr size_t TRAFFIC_SHOWN = 24;

// A path of the module's (backslashes allowed) below a folder, unless absolute.
std::string Below(const std::string& folder, const std::string& path)
{
    std::string p = path;
    // Converting comes before the test for an absolute path, so a leading backslash counts as
    // absolute too: "\a\b" gives "/a/b", while "a\b" gives folder + "/a/b".
    for (char& c : p)
        if (c == '\\') c = '/';
    return !p.empty() && p[0] == '/' ? p : folder + "/" + p;
}

}  // namespace

TOVScenarioPlayer::TOVScenarioPlayer(TOVRunHost& runHost, TOVScriptPeer* scriptPeer, TOVShotWriter& shotWriter,
                                     Setup playerSetup)
    : host(runHost), peer(scriptPeer), shots(shotWriter), setup(std::move(playerSetup))
{
}

int TOVScenarioPlayer::Run(const TOVScenario& scenario, std::string& report)
{
    for (const TOVScenarioCommand& c : scenario.commands) {
        std::string why;
        if (Step(c, why)) {
            // A line from an included file is reported under that file's name, since its line
            // number counts from there; a line of the scenario's own text has an empty file and
            // takes the script name.
            report = (c.file.empty() ? setup.scriptName : c.file) + ":" + std::to_string(c.line) + ": " + c.source +
                     "\n  " + why;
            return 1;
        }
    }
    return 0;
}

void TOVScenarioPlayer::Ticks(int64_t n)
{
    // Once the module has ended, the remaining ticks have nothing to drive.
    for (int64_t i = 0; i < n && !host.IsDone(); ++i) host.Tick();
}

int TOVScenarioPlayer::Step(const TOVScenarioCommand& c, std::string& why)
{
    switch (c.kind) {
    case TOVScenarioCommand::TICK:
        Ticks(c.count);
        return 0;
    case TOVScenarioCommand::WAIT: {
        // A tick length of zero or less counts as 1 ms, which keeps the division below defined.
        const int64_t step = host.GetTickMs() > 0 ? host.GetTickMs() : 1;
        // Rounds up so that at least the requested time passes: 100 ms at 30 ms a tick gives (100
        // + 29) / 30 = 4 ticks, and 0 ms gives none.
        Ticks((static_cast<int64_t>(c.count) + step - 1) / step);
        return 0;
    }
    case TOVScenarioCommand::INPUT:
        host.QueueInput(c.msg, c.param);
        return 0;
    case TOVScenarioCommand::TEXT:
        // Works on UTF-16 units, so a character outside the basic plane is sent as two down and up
        // pairs.
        for (char16_t unit : c.text) {
            host.QueueInput(UIMSG_RAWKEYDOWN, unit);
            host.QueueInput(UIMSG_RAWKEYUP, unit);
        }
        return 0;
    case TOVScenarioCommand::RECV:
        // Without a scripted peer the line does nothing and still succeeds.
        if (peer) peer->Deliver(c.msg, c.body.Encode());
        return 0;
    case TOVScenarioCommand::LOST:
        if (setup.lose) setup.lose();
        return 0;
    case TOVScenarioCommand::EXPECT_SEND:
        return ExpectSend(c, why);
    case TOVScenarioCommand::EXPECT_NO_SEND:
        return ExpectNoSend(c, why);
    case TOVScenarioCommand::EXPECT_DONE:
        if (host.IsDone()) return 0;
        why = "the module has not ended (after " + std::to_string(host.GetTickCount()) + " ticks)";
        return 1;
    case TOVScenarioCommand::EXPECT_PIXEL:
        return ExpectPixel(c, why);
    case TOVScenarioCommand::EXPECT_FILE:
        return ExpectFile(c, why);
    case TOVScenarioCommand::EXPECT_PLAYED:
        return ExpectPlayed(c, why);
    case TOVScenarioCommand::SHOT:
        return shots.WriteNamed(*host.GetCanvas(), c.name, why) ? 1 : 0;
    case TOVScenarioCommand::GOLDEN:
        return shots.CompareGolden(*host.GetCanvas(), setup.goldenDir, c.name, setup.updateGolden, why);
    case TOVScenarioCommand::SAVE_KEY:
        return 0;  // written before the module started
    case TOVScenarioCommand::UNTIL_SEND:
    case TOVScenarioCommand::UNTIL_RECV:
    case TOVScenarioCommand::UNTIL_DONE:
        return Until(c, why);
    case TOVScenarioCommand::EXPECT_WRITES: {
        const int writes = host.GetWriteCount(Below(setup.saveDir, c.name));
        // The count must be exact: more writes than expected fail just as fewer do. Widening to 64
        // bits avoids comparing signed with unsigned.
        if (writes == static_cast<int64_t>(c.count)) return 0;
        why = Below(setup.saveDir, c.name) + " was written " + std::to_string(writes) + " time(s)";
        return 1;
    }
    }
    return 0;
}

std::string TOVScenarioPlayer::SentSummary() const
{
    const TOVRunTraffic& traffic = host.GetTraffic();
    std::string ids;
    int shown = 0;
    // Walks back from the newest entry to find the last eight sent messages; putting each id in
    // front of the text makes it read from oldest to newest.
    for (size_t i = traffic.End(); i > traffic.Begin() && shown < 8; --i) {
        const TOVRunTraffic::Entry& e = traffic.At(i - 1);
        if (e.event != TOVRunTraffic::SENT) continue;
        ids = " " + Id(e.id) + ids;
        ++shown;
    }
    if (shown == 0) return "nothing was sent";
    return std::string("sent so far:") + (shown == 8 ? " ..." : "") + ids;
}

// Consumes messages in order, separately for each pair of event and id, so expectations about one
// id never use up messages of another.
int TOVScenarioPlayer::Take(TOVRunTraffic::Event event, const TOVScenarioCommand& c, std::string& why)
{
    const TOVRunTraffic& traffic = host.GetTraffic();
    // The reference creates a cursor of 0 on first use and lets the match below advance it in
    // place.
    size_t& next = cursor[{event, c.msg}];
    // Entries before Begin() can no longer be read, so a cursor left behind them moves up to the
    // oldest one still held.
    if (next < traffic.Begin()) next = traffic.Begin();
    for (size_t i = next; i < traffic.End(); ++i) {
        const TOVRunTraffic::Entry& m = traffic.At(i);
        if (m.event != event || m.id != c.msg) continue;
        std::string mismatch;
        // The first unconsumed message of the id decides. A mismatch fails at once instead of
        // searching on for a later one that fits, and leaves the cursor where it was.
        if (!c.body.Match(m.body.data(), static_cast<int>(m.body.size()), mismatch)) {
            why = Id(m.id) + (event == TOVRunTraffic::SENT ? " sent" : " taken") + " at " + std::to_string(m.time) +
                  " ms: " + mismatch + "; " + Body(m);
            return 1;
        }
        // A match at index 5 sets the cursor to 6, so the next line for this event and id starts
        // after it.
        next = i + 1;
        return 0;
    }
    return 2;
}

int TOVScenarioPlayer::ExpectSend(const TOVScenarioCommand& c, std::string& why)
{
    const int taken = Take(TOVRunTraffic::SENT, c, why);
    // Only the "none found" result needs a text here; on a mismatch Take has already filled in
    // why.
    if (taken == 2) why = "no unmatched message " + Id(c.msg) + " was sent; " + SentSummary();
    return taken == 0 ? 0 : 1;
}

int TOVScenarioPlayer::ExpectNoSend(const TOVScenarioCommand& c, std::string& why)
{
    const TOVRunTraffic& traffic = host.GetTraffic();
    // Starts where the expect-send and until-send lines for this id stopped, so messages they
    // consumed do not count. Passing does not advance the cursor, and the fields of the body play
    // no part.
    size_t from = cursor[{TOVRunTraffic::SENT, c.msg}];
    for (size_t i = from < traffic.Begin() ? traffic.Begin() : from; i < traffic.End(); ++i) {
        const TOVRunTraffic::Entry& m = traffic.At(i);
        if (m.event == TOVRunTraffic::SENT && m.id == c.msg) {
            why = Id(c.msg) + " was sent at " + std::to_string(m.time) + " ms with " + Body(m);
            return 1;
        }
    }
    return 0;
}

// Tests before it ticks, so a condition that already holds costs no tick and a limit of 0 still
// gets one test.
int TOVScenarioPlayer::Until(const TOVScenarioCommand& c, std::string& why)
{
    const int64_t start = host.Now();
    const bool untilDone = c.kind == TOVScenarioCommand::UNTIL_DONE;
    const TOVRunTraffic::Event event =
        c.kind == TOVScenarioCommand::UNTIL_SEND ? TOVRunTraffic::SENT : TOVRunTraffic::TAKEN;
    for (;;) {
        if (untilDone) {
            if (host.IsDone()) return 0;
        } else {
            const int taken = Take(event, c, why);
            // A mismatch ends the wait as a failure, just as a match ends it as a success; only 2,
            // nothing found yet, keeps it going.
            if (taken != 2) return taken;
            // Comes after Take, so a message from the module's very last tick is still found.
            if (host.IsDone()) break;
        }
        // The limit is checked between ticks, so the last one may overshoot it: with 100 ms and
        // ticks of 30 ms, a tick still starts at 90 and the final test happens at 120.
        if (host.Now() - start >= static_cast<int64_t>(c.count)) break;
        host.Tick();
    }
    why = untilDone ? "the module did not end"
                    : "no message " + Id(c.msg) + (event == TOVRunTraffic::SENT ? " was sent" : " was taken");
    why += host.IsDone() ? " before the module ended" : " within " + std::to_string(c.count) + " ms";
    why += "; the traffic (send: the module sent it, recv: it arrived, took: a handler took it):\n" +
           host.GetTraffic().Tail(TRAFFIC_SHOWN);
    return 1;
}

int TOVScenarioPlayer::ExpectPixel(const TOVScenarioCommand& c, std::string& why)
{
    const TOVCanvas& canvas = *host.GetCanvas();
    // Valid coordinates end at width - 1 and height - 1.
    if (c.x >= canvas.GetWidth() || c.y >= canvas.GetHeight()) {
        why = "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") lies outside the canvas";
        return 1;
    }
    const uint16_t seen = canvas.GetPixel(c.x, c.y);
    if (seen == c.param) return 0;
    char text[64];
    std::snprintf(text, sizeof text, "expected 0x%04X, saw 0x%04X", c.param, seen);
    why = text;
    return 1;
}

int TOVScenarioPlayer::ExpectFile(const TOVScenarioCommand& c, std::string& why)
{
    const std::string path = Below(setup.saveDir, c.name);
    std::error_code ignored;
    // With the error code overload a failing query returns false instead of throwing, and is
    // reported as a missing file.
    if (!std::filesystem::is_regular_file(path, ignored)) {
        why = "there is no file " + path;
        return 1;
    }
    if (!c.hasKey) return 0;
    TOVIniFile* ini = TOVIniFile::Create();
    if (!ini) {
        why = "out of memory";
        return 1;
    }
    TOVString value;
    int result = 0;
    // Each check runs only if the one before it passed, and all of them lead to the single Release
    // below.
    if (ini->LoadFmFile(TOVRunText::ToTov(path)) != 0) {
        why = "cannot read " + path;
        result = 1;
    } else if (ini->GetKey(TOVRunText::ToTov(c.key), value) != 0) {
        why = path + " has no key " + c.key;
        result = 1;
    } else if (TOVRunText::ToUtf8(value) != c.value) {
        why = c.key + " is \"" + TOVRunText::ToUtf8(value) + "\"";
        result = 1;
    }
    ini->Release();
    return result;
}

int TOVScenarioPlayer::SoundIdentity(const std::string& package, int item, uint64_t& identity, std::string& why)
{
    const std::string path = Below(setup.resDir, package);
    TOVAudioManager* list = TOVAudioManager::Create();
    if (!list) {
        why = "out of memory";
        return -1;
    }
    // Starts as failure; only a sound that was found changes it, and identity is left untouched
    // otherwise.
    int result = -1;
    if (list->LoadFmFile(TOVRunText::ToTov(path)) != 0) {
        why = "cannot load the sound list " + path;
    } else if (TOVSound* sound = list->GetItemByIndex(item)) {
        // The identity is a plain number computed while the list is still held, so nothing of the
        // sound is needed after the Release.
        identity = TOVRunAudio::Identity(*sound);
        result = 0;
    } else {
        why = package + " has no sound " + std::to_string(item);
    }
    list->Release();
    return result;
}

int TOVScenarioPlayer::ExpectPlayed(const TOVScenarioCommand& c, std::string& why)
{
    uint64_t identity = 0;
    if (SoundIdentity(c.name, static_cast<int>(c.param), identity, why)) return 1;
    const auto& plays = host.GetPlays();
    // Plays are matched by identity, not by package and item number, so two lines that name the
    // same sound differently share one cursor. Plays of other sounds are skipped, which leaves the
    // order between different sounds unchecked.
    for (size_t i = playCursor[identity]; i < plays.size(); ++i)
        if (plays[i].identity == identity) {
            playCursor[identity] = i + 1;
            return 0;
        }
    why = "sound " + std::to_string(c.param) + " of " + c.name + " was not played (again)";
    if (plays.empty()) {
        why += "; nothing was played";
    } else {
        why += "; played (item number at ms):";
        for (const TOVRunAudio::PlayRecord& p : plays) why += " " + std::to_string(p.number) + "@" + std::to_string(p.time);
    }
    return 1;
}
