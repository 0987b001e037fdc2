// Scenarios played on the fixture module inside the test: what every expectation
// accepts, what it refuses and how it reports the failing line.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtureapp.h"
#include "runnertestsupport.h"
#include "tovcanvas.h"
#include "tovloopbacktransport.h"
#include "tovrunhost.h"
#include "tovscenario.h"
#include "tovscenarioplayer.h"
#include "tovscriptpeer.h"
#include "tovshotwriter.h"

namespace {

// One run of the fixture: host, scripted peer and player, on a fresh save folder.
struct FixtureRun {
    // Declared first and so destroyed last: the host, the peer and the shot writer are gone before
    // the folder they work in.
    ScratchFolder folder;
    TOVRunHost host;
    std::unique_ptr<TOVScriptPeer> peer;
    TOVShotWriter shots;
    std::string report;
    // Read at the start of each Play, so a test can write a golden image and then compare with it
    // in the same run.
    bool updateGolden = false;

    // The values set here are what the launch message reports, so the LaunchBlock case depends on
    // them: userLow 7 and userHigh 0x10 appear there as i32 7 and i32 16, followed by the nick.
    // Changing one means changing the expected texts as well. The check is an EXPECT because
    // gtest's ASSERT cannot be used in a constructor.
    FixtureRun()
    {
        TOVRunConfig config;
        config.resDir = TARVELO_FIXTURE_RES;
        config.saveDir = folder / "save";
        config.nick = "Ann";
        config.userLow = 7;
        config.userHigh = 0x10;
        config.hasServerUrl = true;
        config.serverUrl = "http://127.0.0.1:8080/";
        auto loopback = std::make_unique<TOVLoopbackTransport>();
        // The peer takes the plain pointer while loopback still owns the transport; afterwards
        // Start receives the ownership and loopback is empty.
        peer = std::make_unique<TOVScriptPeer>(loopback.get());
        std::string error;
        EXPECT_EQ(host.Start(config, std::move(loopback), peer.get(), error), 0) << error;
        shots.SetFolder(folder / "shots");
        // Launching comes last, when host and peer are connected. The module sends its hello
        // during the launch, at 1000 ms and before the first tick, which is why several scripts
        // can expect 0xE0008001 on their first line.
        host.Launch(FixtureApp::Create());
    }

    // Returns the player's result, 0 when the script held and 1 when a line failed, with the
    // reason in report. Scenario and player are new for each call, but host, peer and folder are
    // not: clock, canvas and files carry on from the previous script, and tests below build on
    // that by calling Play more than once.
    int Play(const std::string& script)
    {
        TOVScenario scenario;
        std::string error;
        EXPECT_EQ(TOVScenario::Parse(script, scenario, error), 0) << error;
        TOVScenarioPlayer::Setup setup;
        // This name opens each reported failure, as in "case.scn:2:". The script itself is never
        // read from a file.
        setup.scriptName = "case.scn";
        setup.resDir = TARVELO_FIXTURE_RES;
        setup.saveDir = folder / "save";
        setup.goldenDir = folder / "golden";
        setup.updateGolden = updateGolden;
        // The lost command reaches the peer through this callback. The captured this stays valid
        // because the player lives only inside Play.
        setup.lose = [this] { peer->Lose(); };
        TOVScenarioPlayer player(host, peer.get(), shots, setup);
        return player.Run(scenario, report);
    }
};

// For a passing script the report is left empty and is not compared; for a failing one it is a
// part that must occur in the text.
struct PlayCase {
    const char* name;
    const char* script;
    bool passes;
    const char* report;  // for a failing script: a part of the report
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << RunnerCaseName(c.name); }

class ScenarioPlay : public ::testing::TestWithParam<PlayCase> {};

// Each case gets its own FixtureRun, since sent messages, played sounds and file writes are
// remembered for a whole run and would otherwise satisfy or spoil a later case. The times in the
// expected reports follow from that fresh start: launch at 1000 ms, the first tick at 1050. Bodies
// are printed as bytes with the lowest first, so the user number 7 begins the hello as 07000000.
TEST_P(ScenarioPlay, HoldsOrNamesTheFailure)
{
    const PlayCase& c = GetParam();
    FixtureRun run;
    // The report is attached to both checks, because a script that fails for the wrong reason can
    // only be understood from its text.
    EXPECT_EQ(run.Play(c.script), c.passes ? 0 : 1) << run.report;
    if (!c.passes) {
        EXPECT_NE(run.report.find(c.report), std::string::npos) << run.report;
    }
}

// 0xE0008001 hello, 0xE0008002 input report, 0xE0009xxx fixture commands.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioPlay,
    ::testing::Values(
        PlayCase{"LaunchBlock", "expect-send 0xE0008001 i32 7 i32 16 str \"Ann\" i32 1 str \"http://127.0.0.1:8080/\" i32 -1",
                 true, ""},
        PlayCase{"WrongField",
                 "tick\nexpect-send 0xE0008001 i32 7 i32 17 *\n", false,
                 "case.scn:2: expect-send 0xE0008001 i32 7 i32 17 *\n  0xE0008001 sent at 1000 ms: field 2 (i32): "
                 "expected 17 (0x11), saw 16 (0x10); body 07000000"},
        PlayCase{"EachMessageMatchesOnce", "expect-send 0xE0008001\nexpect-send 0xE0008001\n", false,
                 "case.scn:2: expect-send 0xE0008001\n  no unmatched message 0xE0008001 was sent; sent so far: "
                 "0xE0008001"},
        PlayCase{"NoSendLooksPastTheMatched", "expect-send 0xE0008001\nexpect-no-send 0xE0008001\n", true, ""},
        PlayCase{"NoSendSeesTheUnmatched", "expect-no-send 0xE0008001\n", false, "0xE0008001 was sent at 1000 ms with body"},
        // Messages of one id match in the order they were sent; other ids do not interfere.
        PlayCase{"InOrderPerId",
                 "key down up\nkey up up\ntick\nexpect-send 0xE0008002 i32 0x80000001 i32 4\n", false,
                 "expected -2147483647 (0x80000001), saw -2147483646 (0x80000002)"},
        PlayCase{"InterleavedIds",
                 "key down up\nrecv 0xE0101000 i32 3\ntick\nexpect-send 0xE0102000 i32 3\n"
                 "expect-send 0xE0008002 i32 0x80000002 i32 4\nexpect-no-send 0xE0102000\n",
                 true, ""},
        PlayCase{"InputWaitsForTheTick", "key down select\nexpect-no-send 0xE0008002\ntick\nexpect-send 0xE0008002 *\n",
                 true, ""},
        PlayCase{"RecvWaitsForThePoll", "recv 0xE0001111 i32 5\nexpect-no-send 0xE0001111\ntick\n"
                                        "expect-send 0xE0001111 i32 5\n",
                 true, ""},
        PlayCase{"NotDone", "tick 3\nexpect-done\n", false, "the module has not ended (after 3 ticks)"},
        PlayCase{"DoneOnRequest", "recv 0xE0009005\ntick\nexpect-done\ntick 5\nkey down select\ntick\nexpect-done\n",
                 true, ""},
        PlayCase{"LostEndsTheFixture", "lost\ntick 2\nexpect-done\nexpect-pixel 5 5 0xF800\n", true, ""},
        PlayCase{"Pixel", "recv 0xE0009001 i32 0x1234\ntick 2\nexpect-pixel 0 0 0x1235\n", false,
                 "expected 0x1235, saw 0x1234"},
        PlayCase{"PixelOutside", "expect-pixel 240 0 0\n", false, "(240, 0) lies outside the canvas"},
        PlayCase{"FileKey", "recv 0xE0009003 str \"TRV\\\\Poc\" str \"3\"\ntick\n"
                            "expect-file K47Tarvelo\\GameSave.cfg TRV\\Poc=3\nexpect-file K47Tarvelo/GameSave.cfg\n",
                 true, ""},
        PlayCase{"FileValue", "recv 0xE0009003 str \"TRV\\\\Poc\" str \"3\"\ntick\n"
                              "expect-file K47Tarvelo\\GameSave.cfg TRV\\Poc=4\n",
                 false, "TRV\\Poc is \"3\""},
        PlayCase{"FileKeyMissing", "recv 0xE0009003 str \"TRV\\\\Poc\" str \"3\"\ntick\n"
                                   "expect-file K47Tarvelo\\GameSave.cfg TRV\\Sound=1\n",
                 false, "has no key TRV\\Sound"},
        PlayCase{"FileMissing", "expect-file K47Tarvelo\\Other.cfg\n", false, "there is no file"},
        PlayCase{"Played", "recv 0xE0009004 str \"Chime.SNL\" i32 1\ntick\nexpect-played Chime.SNL 1\n", true, ""},
        // Item 1 of both lists has the number 1; the sound itself tells them apart.
        PlayCase{"PlayedFromTheOtherList", "recv 0xE0009004 str \"Chime.SNL\" i32 1\ntick\nexpect-played Beep.SNL 1\n",
                 false, "sound 1 of Beep.SNL was not played (again); played (item number at ms): 1@1050"},
        PlayCase{"PlayedOnce", "recv 0xE0009004 str \"Beep.SNL\" i32 2\ntick\nexpect-played Beep.SNL 2\n"
                               "expect-played Beep.SNL 2\n",
                 false, "sound 2 of Beep.SNL was not played (again)"},
        PlayCase{"NothingPlayed", "tick\nexpect-played Beep.SNL 2\n", false, "nothing was played"},
        PlayCase{"NoSuchSound", "expect-played Beep.SNL 7\n", false, "Beep.SNL has no sound 7"},
        PlayCase{"NoSuchList", "expect-played Missing.SNL 1\n", false, "cannot load the sound list"},
        PlayCase{"MissingGolden", "golden nothing-here\n", false, "(write it with --update-golden)"},
        // The waits tick until their message is there, and take it as expect-send does.
        PlayCase{"UntilSend", "recv 0xE0001111 i32 5\nuntil-send 0xE0001111 i32 5\nexpect-no-send 0xE0001111\n", true,
                 ""},
        PlayCase{"UntilSendMismatch", "recv 0xE0001111 i32 5\nuntil-send 0xE0001111 i32 6\n", false,
                 "case.scn:2: until-send 0xE0001111 i32 6\n  0xE0001111 sent at 1050 ms: field 1 (i32): expected 6"},
        PlayCase{"UntilSendTimesOut", "recv 0xE0001111 i32 5\nuntil-send 0xE0005555 within 200\n", false,
                 "no message 0xE0005555 was sent within 200 ms; the traffic (send: the module sent it, recv: it "
                 "arrived, took: a handler took it):\n"
                 "    1000 send E0008001 "},
        PlayCase{"UntilSendShowsTheTraffic", "recv 0xE0001111 i32 5\nuntil-send 0xE0005555 within 200\n", false,
                 "    1050 recv E0001111 4 05000000\n    1050 send E0001111 4 05000000\n    1050 took E0001111 4 05000000"},
        PlayCase{"UntilSendAfterTheEnd", "recv 0xE0009005\nuntil-send 0xE0005555\n", false,
                 "no message 0xE0005555 was sent before the module ended"},
        PlayCase{"UntilRecv", "recv 0xE0001111 i32 5\nrecv 0xE0001111 i32 6\nuntil-recv 0xE0001111 i32 5\n"
                              "until-recv 0xE0001111 i32 *\n",
                 true, ""},
        PlayCase{"UntilRecvTakesEachOnce", "recv 0xE0001111 i32 5\nuntil-recv 0xE0001111\nuntil-recv 0xE0001111 within 100\n",
                 false, "no message 0xE0001111 was taken within 100 ms"},
        PlayCase{"UntilDone", "recv 0xE0009005\nuntil-done within 50\nexpect-done\n", true, ""},
        PlayCase{"UntilDoneTimesOut", "until-done within 100\n", false, "the module did not end within 100 ms"},
        // Each 0xE0009003 is one write of the save file.
        PlayCase{"Writes", "recv 0xE0009003 str \"TRV\\\\Poc\" str \"3\"\nrecv 0xE0009003 str \"TRV\\\\Poc\" str \"4\"\n"
                           "expect-writes K47Tarvelo\\GameSave.cfg 0\ntick\nexpect-writes K47Tarvelo/GameSave.cfg 2\n",
                 true, ""},
        PlayCase{"WritesCounted", "recv 0xE0009003 str \"TRV\\\\Poc\" str \"3\"\ntick\n"
                                  "expect-writes K47Tarvelo\\GameSave.cfg 2\n",
                 false, "K47Tarvelo/GameSave.cfg was written 1 time(s)"}));

TEST(ScenarioPlayer, TicksAndWaitsDriveTheClock)
{
    FixtureRun run;
    // The clock does not start at 0, as the launch already happens at 1000 ms, so the elapsed time
    // is measured as a difference.
    const int32_t start = run.host.Now();
    // 50 ms a tick: 120 ms take three ticks, 0 ms none.
    ASSERT_EQ(run.Play("tick 2\nwait 120\nwait 0\nwait 50\n"), 0) << run.report;
    // Two ticks, three for the 120 ms, none for 0 and one for 50 ms make 6. A wait is rounded up
    // to whole ticks, so the clock moves 6 * 50 = 300 ms although the script names fewer.
    EXPECT_EQ(run.host.GetTickCount(), 6);
    EXPECT_EQ(run.host.Now() - start, 300);
}

TEST(ScenarioPlayer, AWaitWithoutLimitGivesUpAfterThreeVirtualMinutes)
{
    FixtureRun run;
    const int32_t start = run.host.Now();
    // Nothing asks the fixture to end, so the wait can stop only at its default limit. Virtual
    // time makes this cheap: the 180000 ms are 3600 ticks of 50 ms, none of which has to pass in
    // real time.
    ASSERT_EQ(run.Play("until-done\n"), 1);
    EXPECT_EQ(run.host.Now() - start, static_cast<int32_t>(TOVScenarioCommand::DEFAULT_WITHIN_MS));
    EXPECT_NE(run.report.find("the module did not end within 180000 ms"), std::string::npos) << run.report;
}

TEST(ScenarioPlayer, GoldenImagesAreWrittenOnRequestAndComparedExactly)
{
    FixtureRun run;
    // The fields are x, y, width, height and an RGB565 colour: a green box over columns 10 to 14
    // and rows 20 to 24. The extra pixel drawn further down at (15, 21) touches its right edge.
    const char* draw = "recv 0xE0009002 i32 10 i32 20 i32 5 i32 5 i32 0x07E0\ntick 2\n";
    // With the flag set, golden writes the image and the script passes without a comparison, so
    // the file check below is what proves the writing.
    run.updateGolden = true;
    ASSERT_EQ(run.Play(std::string(draw) + "golden box\n"), 0) << run.report;
    ASSERT_TRUE(std::filesystem::exists(run.folder / "golden/box.png"));

    // The canvas still shows the box from the first script, so this one only compares. A match
    // must not leave an _err image behind.
    run.updateGolden = false;
    EXPECT_EQ(run.Play("golden box\n"), 0) << run.report;
    EXPECT_FALSE(std::filesystem::exists(run.folder / "shots/box_err.png"));

    // One pixel more of the same colour: the first difference is named, the canvas kept.
    EXPECT_EQ(run.Play("recv 0xE0009002 i32 15 i32 21 i32 1 i32 1 i32 0x07E0\ntick 2\ngolden box\n"), 1);
    // Positions are (x, y) and colours are given with 8 bits a channel: in 0x07E0 all six green
    // bits are set, which widens to #00ff00. The golden image is black there because its box ends
    // at column 14.
    EXPECT_NE(run.report.find("first differing pixel (15, 21): golden #000000, canvas #00ff00"), std::string::npos)
        << run.report;
    // The differing canvas goes to the shot folder under its own name, so the golden image stays
    // untouched.
    EXPECT_TRUE(std::filesystem::exists(run.folder / "shots/box_err.png"));
}

// Two shots without a tick between them show the same canvas, yet each must produce its own file
// named after its argument.
TEST(ScenarioPlayer, NamedShotsGoToTheShotFolder)
{
    FixtureRun run;
    ASSERT_EQ(run.Play("tick\nshot first\nshot second\n"), 0) << run.report;
    EXPECT_TRUE(std::filesystem::exists(run.folder / "shots/first.png"));
    EXPECT_TRUE(std::filesystem::exists(run.folder / "shots/second.png"));
}

}  // namespace
