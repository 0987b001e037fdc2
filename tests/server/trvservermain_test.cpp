// The server program as a user starts it: what it says when it cannot serve.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Runs the server with the arguments; its exit code and everything it printed.
int RunServer(const std::string& args, std::string& output)
{
    FILE* pipe = popen((std::string(TARVELO_SERVER_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char chunk[1024];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProgram, APortOutsideTheRangeIsNamed)
{
    std::string output;
    EXPECT_EQ(RunServer("--port 70000", output), 2);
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
    EXPECT_EQ(RunServer("--host 127.0.0.1 --port " + port, output), 1);
    EXPECT_NE(output.find("cannot listen on 127.0.0.1:" + port + ": Address already in use"), std::string::npos)
        << output;
    close(taken);
}

}  // namespace
