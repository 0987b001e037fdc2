// tarvelo-run as a program: exit codes, repeatable runs, automatic play, TCP.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "process.h"
#include "runnertestsupport.h"
#include "tovtcptransport.h"

namespace {

// The finished line goes to popen as well as to RunCommand. popen hands it to a shell, so
// arguments with spaces depend on how CommandLine joins them.
std::string Command(const std::vector<std::string>& args) { return CommandLine(TARVELO_RUNNER, args); }

// Runs the runner to its end; its exit code, and what it printed.
int RunRunner(const std::vector<std::string>& args, std::string& output) { return RunCommand(Command(args), output); }

// The order counts: RunnerExit replaces the element at index 1, the value of --module, to try
// other libraries. New options belong after that pair.
std::vector<std::string> FixtureArgs(const ScratchFolder& dir)
{
    return {"--module", TARVELO_FIXTURE_MODULE, "--res-dir", TARVELO_FIXTURE_RES, "--golden-dir", dir / "golden"};
}

struct ExitCase {
    const char* name;
    // With no script the file is not written, but its path is still passed, which is how a missing
    // scenario is tried.
    const char* script;  // 0: no script file
    const char* module;  // 0: the fixture
    int code;
    // A part of the expected output, in which each @ stands for the full path of the scenario
    // file.
    const char* output;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << RunnerCaseName(c.name); }

class RunnerExit : public ::testing::TestWithParam<ExitCase> {};

// Writes the scenario if there is one, runs the program on it, and checks the exit code and one
// piece of the printed text. The scratch path differs from run to run, so it is filled into the
// expected text here.
TEST_P(RunnerExit, CodeAndReport)
{
    const ExitCase& c = GetParam();
    ScratchFolder dir;
    if (c.script) dir.Write("case.scn", c.script);
    std::vector<std::string> args = FixtureArgs(dir);
    if (c.module) args[1] = c.module;
    args.insert(args.end(), {"--script", dir / "case.scn"});
    std::string output;
    EXPECT_EQ(RunRunner(args, output), c.code) << output;
    std::string expected = c.output;
    // The search is the loop's condition, so it runs until no @ is left. The scratch path must not
    // hold an @ itself, or the loop would never end.
    for (size_t at; (at = expected.find("@")) != std::string::npos;) expected.replace(at, 1, dir / "case.scn");
    EXPECT_NE(output.find(expected), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerExit,
    ::testing::Values(
        ExitCase{"Holds", "tick 2\nexpect-send 0xE0008001 *\n", nullptr, 0, "@: every expectation held (2 ticks)"},
        ExitCase{"Fails", "tick\n\nexpect-done\n", nullptr, 1, "@:3: expect-done\n  the module has not ended"},
        ExitCase{"BadLine", "tick\ntick 0\n", nullptr, 2, "@: line 2: "},
        ExitCase{"NoScript", nullptr, nullptr, 2, "cannot read @"},
        ExitCase{"NoEntry", "tick\n", TARVELO_CORE_LIBRARY, 3, "has no entry CreateTOVApp"},
        ExitCase{"NoModule", "tick\n", "/nonexistent/libtarvelo.so", 2, "/nonexistent/libtarvelo.so"},
        ExitCase{"RecvRefusedByTheEmbeddedServer", "server embedded\nrecv 1\n", nullptr, 2,
                 "@: line 2: recv is refused under server embedded"},
        ExitCase{"TcpNeedsAServer", "server tcp\ntick\n", nullptr, 2, "@: server tcp needs --server HOST:PORT"},
        ExitCase{"AWaitThatTimesOut", "until-send 0xE0005555 within 100\n", nullptr, 1,
                 "@:1: until-send 0xE0005555 within 100\n  no message 0xE0005555 was sent within 100 ms; the traffic"}));

// The address is well formed, so the refusal comes from the scenario's header and not from reading
// the option.
TEST(RunnerProcess, OnlyATcpScenarioTakesAServer)
{
    ScratchFolder dir;
    dir.Write("case.scn", "server embedded\ntick\n");
    std::vector<std::string> args = FixtureArgs(dir);
    args.insert(args.end(), {"--script", dir / "case.scn", "--server", "127.0.0.1:9"});
    std::string output;
    EXPECT_EQ(RunRunner(args, output), 2) << output;
    EXPECT_NE(output.find("--server plays only a scenario with the header server tcp"), std::string::npos) << output;
}

// Maps each file below sub to its bytes. The keys are relative to sub, so that two runs written to
// different folders get the same keys; the path given to Read is relative to the scratch folder
// instead. A missing sub makes the iterator throw.
std::map<std::string, std::string> FilesOf(const ScratchFolder& dir, const std::string& sub)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir / sub))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), dir / sub).string()] =
                dir.Read(std::filesystem::relative(e.path(), dir.Path()).string());
    return files;
}

TEST(RunnerProcess, TheSameScenarioTwiceGivesTheSameFiles)
{
    ScratchFolder dir;
    // Pictures that change over many ticks, input, traffic in both directions, one of
    // it with a table password.
    dir.Write("case.scn",
              "recv 0xE0009001 i32 0x18E3\n"
              "tick 3\n"
              "recv 0xE0009002 i32 10 i32 10 i32 40 i32 40 i32 0xFFE0\n"
              "pen down 120 150\n"
              "tick\n"
              "recv 0xE0009002 i32 60 i32 90 i32 100 i32 8 i32 0xF81F\n"
              "recv 0xE0001003 i32 4 i32 1 i32 1 str \"secret\"\n"
              "wait 400\n"
              "shot middle\n"
              "recv 0xE0009002 i32 0 i32 280 i32 240 i32 20 i32 0x07FF\n"
              "wait 2000\n"
              "expect-send 0xE0001003 i32 4 i32 1 i32 1 str \"secret\"\n");
    // Both runs share the scenario and all options but the output folders, so a difference in the
    // files comes from the run itself.
    for (const char* run : {"one", "two"}) {
        std::vector<std::string> args = FixtureArgs(dir);
        args.insert(args.end(), {"--script", dir / "case.scn", "--shots", dir / (std::string(run) + "/shots"),
                                 "--shot-every", "100", "--log", dir / (std::string(run) + "/traffic.log")});
        std::string output;
        ASSERT_EQ(RunRunner(args, output), 0) << output;
    }
    const auto one = FilesOf(dir, "one"), two = FilesOf(dir, "two");
    // Without a lower bound two runs that wrote nothing would pass as equal.
    EXPECT_GE(one.size(), 5u);  // the log, the named shot and automatic shots
    // With equal counts, finding every name of the first run in the second proves that neither has
    // a file the other lacks.
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [name, bytes] : one) {
        ASSERT_TRUE(two.count(name)) << name;
        EXPECT_TRUE(bytes == two.at(name)) << name << " differs";
    }

    const std::string& log = one.at("traffic.log");
    // The log shows a message as id, body length and body in hex. The int 0x18E3 is four bytes
    // with the lowest first: e3 18 00 00.
    EXPECT_NE(log.find("recv E0009001 4 e3180000"), std::string::npos) << log;
    // The body has 28 bytes: three ints make 12, the string's count 4, and its six two-byte units
    // 12. The count 06000000 stays readable, while the 12 bytes of text become 24 stars, one for
    // each hex digit.
    EXPECT_NE(log.find("send E0001003 28 04000000010000000100000006000000" + std::string(24, '*')),
              std::string::npos)
        << log;
    // These digits are "sec" in two-byte units: 73 00, 65 00, 63. The whole log is searched, so
    // the received copy of the password is covered as well as the sent one.
    EXPECT_EQ(log.find("7300650063"), std::string::npos) << "the password shows in the log";
}

TEST(RunnerProcess, AutomaticPlayIsSetForTheRunAndRestoredAfterIt)
{
    ScratchFolder dir;
    dir.Write("save/K47Tarvelo/GameSave.cfg", "[TRV]\nSound=1\nAI=0\n");
    // The received message makes the module change Sound while the run is on, and expect-file then
    // looks at AI in the save file before the run has ended.
    dir.Write("case.scn",
              "expect-send 0xE0008001 i32 10001 i32 0 str \"Player\" i32 0 str \"\" i32 1\n"
              "recv 0xE0009003 str \"TRV\\\\Sound\" str \"0\"\n"
              "tick\n"
              "expect-file K47Tarvelo\\GameSave.cfg TRV\\AI=1\n");
    std::vector<std::string> args = FixtureArgs(dir);
    args.insert(args.end(), {"--script", dir / "case.scn", "--save-dir", dir / "save", "--ai"});
    std::string output;
    ASSERT_EQ(RunRunner(args, output), 0) << output;
    // Sound keeps the 0 written during the run and AI is back at its earlier 0. Putting the whole
    // old file back would have brought Sound=1 with it.
    EXPECT_EQ(dir.Read("save/K47Tarvelo/GameSave.cfg"), "[TRV]\nSound=0\nAI=0\n");
}

// Frames from a socket until one with the id has come; false on a timeout or the end.
bool ReadUntil(int fd, std::vector<uint8_t>& stream, std::vector<TOVHubMessage>& frames, uint32_t id)
{
    // The frames already collected are searched before the socket is read, since one chunk can
    // bring several. The list is not emptied between calls, so an id that came earlier is found at
    // once without waiting for a new frame.
    for (;;) {
        for (const TOVHubMessage& m : frames)
            if (m.id == id) return true;
        pollfd p{fd, POLLIN, 0};
        // The 20 seconds apply to each wait for data, not to the whole call.
        if (poll(&p, 1, 20000) <= 0) return false;
        uint8_t chunk[4096];
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        // TCP keeps no message borders, so a chunk may end in the middle of a frame. The caller
        // must pass the same stream for the whole connection, so that the rest of a frame joins
        // its beginning.
        stream.insert(stream.end(), chunk, chunk + n);
        if (!TOVTcpTransport::TakeFrames(stream, frames)) return false;
    }
}

// Returns nothing because it uses a fatal assertion. A failure here leaves this function but not
// the test that called it.
void SendFrame(int fd, uint32_t id, const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> frame;
    TOVTcpTransport::AppendFrame(frame, id, body.data(), static_cast<int>(body.size()));
    // MSG_NOSIGNAL turns a send to a runner that has gone into an error; without it SIGPIPE would
    // end the test program. The frame must go out in one call, as a partial send counts as a
    // failure.
    ASSERT_EQ(send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
}

// The runner's connection to the listener, waited for up to 20 s; -1 when none came.
int AcceptRunner(int listener)
{
    // accept alone would block forever if the runner ended before connecting.
    pollfd p{listener, POLLIN, 0};
    return poll(&p, 1, 20000) == 1 ? accept(listener, nullptr, nullptr) : -1;
}

// A listening socket on a loopback port the system chooses; "127.0.0.1:port" in address.
int ListenOnLoopback(std::string& address)
{
    // SOCK_CLOEXEC keeps the runner, which is started later as a child process, from inheriting
    // the listener.
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Port 0 leaves the choice to the system, so getsockname has to read the real port back after
    // bind. Once listen has succeeded a runner can connect even before accept is called, which
    // lets the tests start it first and accept afterwards.
    if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // A failed setup closes its socket, so a result of -1 leaves nothing for the caller to
        // close.
        close(listener);
        return -1;
    }
    address = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    return listener;
}

TEST(RunnerProcess, PlaysAgainstAServerOverTcp)
{
    std::string server;
    int listener = ListenOnLoopback(server);
    ASSERT_GE(listener, 0);

    ScratchFolder dir;
    std::vector<std::string> args = FixtureArgs(dir);
    args.insert(args.end(), {"--server", server, "--headless", "--for", "20000", "--nick", "Tcp", "--user-id",
                             "0x200000003", "--save-dir", dir / "save", "--shots", dir / "shots"});
    FILE* runner = popen(Command(args).c_str(), "r");
    ASSERT_NE(runner, nullptr);

    int fd = AcceptRunner(listener);
    ASSERT_GE(fd, 0) << "the runner did not connect";
    std::vector<uint8_t> stream;
    std::vector<TOVHubMessage> frames;
    // The hello first, then the module's own first message.
    ASSERT_TRUE(ReadUntil(fd, stream, frames, 0xE0008001));
    // Guards the access to the second frame below.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].id, uint32_t{TOVTcpTransport::HELLO_ID});
    // The user id 0x200000003 splits into the low half 3 and the high half 2, in that order in the
    // hello.
    EXPECT_EQ(frames[0].body, TOVTcpTransport::HelloBody(3, 2, u"Tcp"));
    EXPECT_EQ(frames[1].id, 0xE0008001u);

    // The fixture answers this id with 0xE0102000 and the same body, which shows that bytes pass
    // unchanged in both directions.
    SendFrame(fd, 0xE0101000, {1, 2, 3, 4});
    ASSERT_TRUE(ReadUntil(fd, stream, frames, 0xE0102000));
    EXPECT_EQ(frames.back().body, (std::vector<uint8_t>{1, 2, 3, 4}));

    // The module ends on request; the runner closes the connection and exits 0.
    SendFrame(fd, 0xE0009005, {});
    // No frame is expected to carry 0xFFFFFFFF, so this reads until the connection ends. A silence
    // of 20 seconds would give false too; the exit code below tells a proper end.
    EXPECT_FALSE(ReadUntil(fd, stream, frames, 0xFFFFFFFF));
    std::string output;
    EXPECT_EQ(FinishCommand(runner, output), 0) << output;
    EXPECT_NE(output.find("screenshots in " + dir / "shots"), std::string::npos) << output;
    close(fd);
    close(listener);
}

// A server on a loopback port that the runner connects to: it sends the frames as
// soon as the runner is there, then reads until the runner has gone.
struct FakeServer {
    std::string address;
    int listener = -1;
    std::vector<TOVHubMessage> received;  // the runner's frames, the hello first

    // A constructor cannot use a fatal assertion, so a failure stays visible as a negative
    // listener, which the tests check before they call Serve.
    FakeServer() { listener = ListenOnLoopback(address); }
    ~FakeServer()
    {
        if (listener >= 0) close(listener);
    }

    // Runs the runner with these arguments against the frames; its exit code and output.
    int Serve(const std::vector<std::string>& args, const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& frames,
              std::string& output)
    {
        FILE* runner = popen(Command(args).c_str(), "r");
        if (!runner) return -1;
        // If no runner connects, the exchange is skipped but the process is still waited for, so
        // its output and exit code can tell what went wrong.
        if (int fd = AcceptRunner(listener); fd >= 0) {
            // All frames go out at once without waiting for the hello; they then lie in the
            // connection until the runner reads them.
            for (const auto& f : frames) SendFrame(fd, f.first, f.second);
            std::vector<uint8_t> stream;
            ReadUntil(fd, stream, received, 0xFFFFFFFF);  // until the runner closes the connection
            // Closed before the wait for the exit: after a timeout in ReadUntil the runner may
            // still be connected, and this is what tells it that the server has gone.
            close(fd);
        }
        return FinishCommand(runner, output);
    }
};

// The body of one i32 field, lowest byte first: 0x10026 gives 26 00 01 00.
std::vector<uint8_t> I32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

TEST(RunnerProcess, ATcpScenarioRunsAgainstTheServerAndItsLostClosesTheSocket)
{
    FakeServer server;
    ASSERT_GE(server.listener, 0);
    ScratchFolder dir;
    // The server's frame arrives by itself, so the scenario waits for it and for the fixture's
    // answer instead of counting ticks. lost then closes the socket, which also ends the reading
    // in Serve.
    dir.Write("case.scn",
              "server tcp\n"
              "until-recv 0xE0101000 i32 9 within 10000\n"
              "until-send 0xE0102000 i32 9\n"
              "lost\n"
              "until-done within 10000\n");
    std::vector<std::string> args = FixtureArgs(dir);
    args.insert(args.end(), {"--script", dir / "case.scn", "--server", server.address});
    std::string output;
    EXPECT_EQ(server.Serve(args, {{0xE0101000, I32(9)}}, output), 0) << output;
    EXPECT_NE(output.find("every expectation held"), std::string::npos) << output;
    // At least the hello, the module's own first message and the answer. The answer being the last
    // one shows that nothing more was sent after lost.
    ASSERT_GE(server.received.size(), 3u);
    EXPECT_EQ(server.received.back().id, 0xE0102000u);
}

// Free runs with a goal: the module (the fixture sends every message back) takes
// results, joins a table, leaves it and logs in again as the frames say.
struct GoalCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<uint32_t> frames;  // ids, each with a body of one 0
    int code;
    std::vector<const char*> output;
};

void PrintTo(const GoalCase& c, std::ostream* os) { *os << RunnerCaseName(c.name); }

class RunnerGoal : public ::testing::TestWithParam<GoalCase> {};

// Turns the ids into frames, lets the fake server play them to the runner, and checks the exit
// code and every listed piece of the report.
TEST_P(RunnerGoal, StopsAtItsGoalAndReports)
{
    const GoalCase& c = GetParam();
    FakeServer server;
    ASSERT_GE(server.listener, 0);
    ScratchFolder dir;
    std::vector<std::string> args = FixtureArgs(dir);
    args.insert(args.end(), {"--server", server.address, "--save-dir", dir / "save"});
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> frames;
    for (uint32_t id : c.frames) frames.emplace_back(id, I32(0));
    std::string output;
    EXPECT_EQ(server.Serve(args, frames, output), c.code) << output;
    for (const char* part : c.output) EXPECT_NE(output.find(part), std::string::npos) << part << "\n" << output;
}

// In the reports a LOGIN counts as a lobby, a JOIN as a table and a RESULTS as a hand. END makes
// the module finish.
constexpr uint32_t LOGIN = 0xE0001001, LEAVE = 0xE0001004, JOIN = 0x1001, RESULTS = 0x10026, END = 0xE0009005;

// In Cycles the second LOGIN follows a table, so of 2 lobbies 1 is new after a table, and that
// meets the goal of one cycle. A module that ends after 1 of 3 hands gives code 1, but without a
// goal the same end gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerGoal,
    ::testing::Values(
        GoalCase{"FastHands",
                 {"--fast", "--hands", "2"},
                 {LOGIN, JOIN, RESULTS, RESULTS},
                 0,
                 {"headless, fast,", "tarvelo-run: report: 2 hands\n", "hands 2, tables 1, lobbies 1 (new after a table: 0)",
                  "virtual time ", "memory at first lobby: heap in use ", "memory at end: "}},
        GoalCase{"Cycles",
                 {"--fast", "--cycles", "1"},
                 {LOGIN, JOIN, RESULTS, LEAVE, LOGIN},
                 0,
                 {"report: back in a new lobby 1 time(s)", "hands 1, tables 1, lobbies 2 (new after a table: 1)",
                  "memory at lobby 2: ", "memory at end: "}},
        GoalCase{"WallClockHands", {"--headless", "--hands", "1"}, {RESULTS}, 0, {"report: 1 hands", "wall time "}},
        GoalCase{"EndedBeforeTheGoal",
                 {"--fast", "--hands", "3"},
                 {LOGIN, RESULTS, END},
                 1,
                 {"the module ended before the goal", "hands 1, tables 0, lobbies 1"}},
        GoalCase{"EndedWithoutAGoal", {"--fast"}, {RESULTS, END}, 0, {"report: the module ended", "hands 1"}}));

TEST(RunnerProcess, AServerThatClosesTheConnectionEndsTheRunWithAFailure)
{
    std::string server;
    int listener = ListenOnLoopback(server);
    ASSERT_GE(listener, 0);
    ScratchFolder dir;
    std::vector<std::string> args = FixtureArgs(dir);
    args.insert(args.end(), {"--server", server, "--headless", "--for", "20000", "--save-dir", dir / "save"});
    FILE* runner = popen(Command(args).c_str(), "r");
    ASSERT_NE(runner, nullptr);
    int fd = AcceptRunner(listener);
    ASSERT_GE(fd, 0) << "the runner did not connect";
    std::vector<uint8_t> stream;
    std::vector<TOVHubMessage> frames;
    // Waiting for the hello makes sure that the close hits a connection the runner is already
    // using.
    ASSERT_TRUE(ReadUntil(fd, stream, frames, TOVTcpTransport::HELLO_ID));
    close(fd);  // as a server does that refuses the user
    std::string output;
    // Code 1 sets this apart from a module that ends by itself, which gives 0 when no goal is set.
    EXPECT_EQ(FinishCommand(runner, output), 1) << output;
    EXPECT_NE(output.find("the server closed the connection"), std::string::npos) << output;
    close(listener);
}

}  // namespace

namespace {

struct FreeRunCase {
    const char* name;
    // An argument that is just @ stands for a folder that exists but holds no game resources.
    std::vector<std::string> args;
    int code;
    const char* output;
};

void PrintTo(const FreeRunCase& c, std::ostream* os) { *os << RunnerCaseName(c.name); }

class RunnerFreeRun : public ::testing::TestWithParam<FreeRunCase> {};

// Free runs against the built-in server, from a folder of their own: what they say and how they end.
TEST_P(RunnerFreeRun, SaysWhatHappensAndEndsWithItsCode)
{
    const FreeRunCase& c = GetParam();
    ScratchFolder dir;
    // Writing a file creates the folder, so NoGameIni meets a folder without the ini and
    // NoResourceFolder one that does not exist.
    dir.Write("empty/readme.txt", "no resources here");
    std::vector<std::string> args = {"--module", TARVELO_FIXTURE_MODULE, "--save-dir", dir / "save", "--headless"};
    // The short time limit keeps a case from running on, unless it sets --for itself as Stalls
    // does.
    if (std::find(c.args.begin(), c.args.end(), "--for") == c.args.end()) args.insert(args.end(), {"--for", "300"});
    if (std::find(c.args.begin(), c.args.end(), "--res-dir") == c.args.end())
        args.insert(args.end(), {"--res-dir", TARVELO_FIXTURE_RES});
    for (const std::string& a : c.args) args.push_back(a == "@" ? dir / "empty" : a);
    std::string output;
    EXPECT_EQ(RunRunner(args, output), c.code) << output;
    EXPECT_NE(output.find(c.output), std::string::npos) << output;
    // The path is relative to the working directory of the tests, so a folder left there by
    // something else would fail this too.
    EXPECT_FALSE(std::filesystem::exists("tarvelo-shots")) << "a run without --shots leaves no folder behind";
}

// The default 300 ms appear as 0.3 s in the texts. UserRefused gets as far as the built-in server
// and ends with 1, while an unusable folder or port ends with 2. Stalls gives --for 0, which does
// not stop the run at once: it goes on until 600 s of virtual time have passed without progress,
// and --fast keeps that from taking ten real minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerFreeRun,
    ::testing::Values(
        FreeRunCase{"Runs", {}, 0, "headless for 0.3 s against the built-in server; Ctrl-C stops"},
        FreeRunCase{"SaysWhereFilesGo", {}, 0, "screenshots none (--shots DIR), traffic log none (--log FILE)"},
        FreeRunCase{"NoResourceFolder", {"--res-dir", "/nonexistent/res"}, 2, "/nonexistent/res does not exist"},
        FreeRunCase{"NoGameIni", {"--res-dir", "@"}, 2, "holds no Game.ini"},
        FreeRunCase{"UserRefused", {"--user-id", "0x7B07000186A0"}, 1, "the server closed the connection"},
        FreeRunCase{"PortOutOfRange", {"--server", "127.0.0.1:70000"}, 2, "a port from 1 to 65535"},
        FreeRunCase{"Reports", {}, 0, "tarvelo-run: report: the time of --for ran out\n"
                                      "tarvelo-run:   hands 0, tables 0, lobbies 0 (new after a table: 0)\n"
                                      "tarvelo-run:   virtual time 0.3 s"},
        // The fixture never logs in: ten virtual minutes without a hand or a new lobby.
        FreeRunCase{"Stalls", {"--fast", "--hands", "1", "--for", "0"}, 1,
                    "stalled: no hand ended and no new lobby came for 600 s"}));

}  // namespace
