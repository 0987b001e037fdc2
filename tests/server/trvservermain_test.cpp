// The server program as a user starts it: what it says when it cannot serve,
// its options, and a game over TCP with the room's waits shortened.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "tovtcptransport.h"
#include "trvaccountmsgs.h"
#include "trvlobbymsgids.h"
#include "trvmsgbuffer.h"
#include "trvtablemsgs.h"

namespace {

// Runs the server with the arguments; its exit code and everything it printed.
int RunServer(const std::vector<std::string>& args, std::string& output)
{
    return RunCommand(CommandLine(TARVELO_SERVER_PROGRAM, args), output);
}

// The server running in the background, its standard output read line by line;
// stopped with SIGTERM when the test ends, whatever its outcome.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& args)
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::freopen("/dev/null", "w", stderr);  // the room's log
            std::vector<char*> argv{const_cast<char*>(TARVELO_SERVER_PROGRAM)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        out = fdopen(fds[0], "r");
    }
    ~ServerProcess()
    {
        if (pid > 0 && Stop() < 0) ADD_FAILURE() << "the server did not stop";
        if (out) std::fclose(out);
    }
    // The next line it printed, without its end; empty once it closed its output.
    std::string Line()
    {
        char line[256];
        if (!out || !std::fgets(line, sizeof line, out)) return "";
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    // Its exit code once stopped, or -1.
    int Stop()
    {
        if (pid <= 0) return -1;  // never started: nothing to signal
        kill(pid, SIGTERM);
        int status = 0;
        const pid_t done = waitpid(pid, &status, 0);
        pid = -1;
        return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    FILE* out = nullptr;
};

template <class R>
void SendRecord(TOVTcpTransport& t, uint32_t id, const R& record)
{
    TRVMsgBuffer b;
    EXPECT_EQ(record.Write(b), 0);
    t.Send(id, b.GetBase(), b.GetLength());
}

TEST(ServerProgram, APortOutsideTheRangeIsNamed)
{
    std::string output;
    EXPECT_EQ(RunServer({"--port", "70000"}, output), 2);
    EXPECT_NE(output.find("--port 70000 is outside 0 to 65535"), std::string::npos) << output;
}

TEST(ServerProgram, APortInUseSaysWhy)
{
    int taken = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(taken, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    ASSERT_EQ(getsockname(taken, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string port = std::to_string(ntohs(addr.sin_port));

    std::string output;
    EXPECT_EQ(RunServer({"--host", "127.0.0.1", "--port", port}, output), 1);
    EXPECT_NE(output.find("cannot listen on 127.0.0.1:" + port + ": Address already in use"), std::string::npos)
        << output;
    close(taken);
}

}  // namespace

namespace {

TEST(ServerProgram, TheHelpNamesEveryOptionAndBadValuesAreRefused)
{
    std::string output;
    ASSERT_EQ(RunServer({"--help"}, output), 0);
    for (const char* option : {"--port", "--start-delay", "--bot-idle", "--bot-invite", "--bot-leave-hands"})
        EXPECT_NE(output.find(option), std::string::npos) << option;
    EXPECT_NE(output.find("listening on"), std::string::npos) << "how the port taken is told";
    const std::vector<std::vector<std::string>> bad = {
        {"--start-delay", "-1"}, {"--start-delay", "soon"}, {"--bot-idle", "500"}, {"--bot-idle", "900:100"},
        {"--bot-idle", "1:x"},   {"--bot-invite", "-5"},    {"--bot-leave-hands", "1.5"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_EQ(RunServer(args, output), 2);
        EXPECT_NE(output.find("bad argument '" + args[0] + "'"), std::string::npos) << output;
    }
}

// Port 0 takes a free port and the first line names it; with the waits
// shortened, bots come to a client's table and its game begins sooner than the
// default start delay alone (3 s) would allow.
TEST(ServerProgram, AGameBeginsOverTcpOnThePortItPrintsWithTheShortenedWaits)
{
    ServerProcess server({"--port", "0", "--seed", "3", "--bots", "20", "--start-delay", "200", "--bot-idle",
                          "50:300", "--bot-invite", "0", "--bot-leave-hands", "1"});
    const std::string line = server.Line();
    const std::string prefix = "tarvelo-server listening on 127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));
    ASSERT_GT(port, 0);

    TOVTcpTransport t;
    ASSERT_EQ(t.Connect("127.0.0.1", port), 0);
    t.SendHello(41, 0, u"Ana");
    SendRecord(t, MSG_LOGIN, TRVLoginMsg());
    t.Send(MSG_GET_TABLES, nullptr, 0);
    int joined = 0, begun = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (!begun && !t.IsLost() && std::chrono::steady_clock::now() < deadline) {
        std::vector<TOVHubMessage> in;
        t.Receive(in);
        for (const TOVHubMessage& m : in) {
            if (m.id == MSG_TABLE_LIST && !joined) {
                // Ana sits at a table nobody uses: the bots must come to her.
                TRVTableListMsg list;
                TRVMsgBuffer b;
                ASSERT_EQ(list.Read(b, m.body.data(), static_cast<int>(m.body.size())), 0);
                std::set<int> used;
                for (const auto* block : {&list.running, &list.waiting})
                    for (int i = 0; i < block->GetSize(); ++i) used.insert((*block)[i].tableId);
                TRVJoinTableMsg join;
                while (used.count(join.tableId)) ++join.tableId;
                SendRecord(t, MSG_JOIN_TABLE, join);
                joined = 1;
            }
            begun |= m.id == MSG_GAME_BEGIN;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(joined);
    EXPECT_TRUE(begun) << "no game began at the client's table";
    EXPECT_FALSE(t.IsLost());
    EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
