// tarvelo-server: the simulated game server on a TCP port.
#include <chrono>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tovutf8.h"
#include "trvsimserver.h"
#include "trvtcpserver.h"

namespace {

// The longest wait an option takes: a day.
inline constexpr long MAX_MS = 86400000L;

// The signal handler writes this and the main loop reads it: volatile makes the loop look again on
// each pass, and sig_atomic_t is written in one piece.
volatile std::sig_atomic_t stopping = 0;

void Stop(int) { stopping = 1; }

// Goes to stdout for --help and to stderr after a bad argument. The defaults in the text are
// copies: port and host get theirs in main, the other options in TRVServerConfig, so a change
// there needs one here.
void Usage(FILE* out)
{
    std::fprintf(out,
                 "usage: tarvelo-server [--port N] [--host ADDRESS] [--seed N] [--bots N] [--quiet-bots]\n"
                 "                      [--refuse-user LOW:HIGH] [--web URL] [--start-delay MS]\n"
                 "                      [--bot-idle MIN:MAX] [--bot-invite MS] [--bot-leave-hands N]\n"
                 "  --port N             TCP port to listen on (default 7700; 0 takes a free one); the\n"
                 "                       first line printed, 'tarvelo-server listening on ADDRESS:PORT',\n"
                 "                       names the port taken\n"
                 "  --host ADDRESS       address to listen on (default 127.0.0.1)\n"
                 "  --seed N             seed of the room's random sequence (default 1)\n"
                 "  --bots N             number of simulated users (default 60)\n"
                 "  --quiet-bots         bots stay where they are and only answer chat\n"
                 "  --refuse-user L:H    refuse the login of user id L (low word) : H (high word)\n"
                 "  --web URL            address of the picture and page store\n"
                 "  --start-delay MS     from the second user seated at a table to its game's begin\n"
                 "                       (default 3000)\n"
                 "  --bot-idle MIN:MAX   time between two moves of one bot, in ms (default 4000:20000)\n"
                 "  --bot-invite MS      every MS a bot at a waiting table invites an idle client\n"
                 "                       (default 0: never)\n"
                 "  --bot-leave-hands N  a bot plays N to 2N - 1 hands with a client, then gets up\n"
                 "                       between hands (default 0: it plays on while the game lasts)\n");
}

// A whole decimal number within [low, high].
int ParseNumber(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so an older error
    // would make a good number fail.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // end == text catches text without digits, *end a tail such as the x in "12x", and errno a
    // number too large for long. In each case out keeps its value.
    if (errno || end == text || *end || v < low || v > high) return -1;
    out = v;
    return 0;
}

// Two whole numbers within [low, high] written as "A:B".
int ParsePair(const char* text, long low, long high, long& a, long& b)
{
    // The split is at the first colon: "1:2:3" leaves "2:3" for the second number, which fails for
    // its tail. With "1:x" a is already written when b fails, so the values count only after a 0.
    const char* colon = std::strchr(text, ':');
    if (!colon) return -1;
    std::string first(text, colon);
    return ParseNumber(first.c_str(), low, high, a) == 0 && ParseNumber(colon + 1, low, high, b) == 0 ? 0 : -1;
}

int ParseUser(const char* text, TOVId& id)
{
    // The low word comes first: "5:1" makes TOVId(5, 1). id is written only when both halves
    // parse.
    long l = 0, h = 0;
    if (ParsePair(text, 0, 0xFFFFFFFFL, l, h) != 0) return -1;
    id = TOVId(static_cast<uint32_t>(l), static_cast<uint32_t>(h));
    return 0;
}

// Steady, so setting the system's clock does not move the room's time. Only the difference between
// two calls means anything.
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv)
{
    TRVServerConfig config;
    std::string host = "127.0.0.1";
    long port = 7700;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Null when arg is the last word. The !value branch then refuses it, so the branches below
        // that one use value unchecked, and options that take no value must be tested above it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        int ok = 1;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--quiet-bots") {
            config.botsActive = 0;
            // Skips the ++i at the loop's end, which steps over a value.
            continue;
        } else if (!value) {
            ok = 0;
        } else if (arg == "--port") {
            // A number outside the port range gets its own message: 70000 stops here, while "abc"
            // fails this parse and the next one and ends in the general message with the usage.
            if (ParseNumber(value, LONG_MIN, LONG_MAX, n) == 0 && (n < 0 || n > 65535)) {
                std::fprintf(stderr, "tarvelo-server: --port %s is outside 0 to 65535\n", value);
                return 2;
            }
            ok = ParseNumber(value, 0, 65535, port) == 0;
        } else if (arg == "--host") {
            host = value;
        } else if (arg == "--seed") {
            ok = ParseNumber(value, -2147483647L - 1, 2147483647L, n) == 0;
            config.seed = static_cast<int>(n);
        } else if (arg == "--bots") {
            ok = ParseNumber(value, 0, 1000, n) == 0;
            config.botCount = static_cast<int>(n);
        } else if (arg == "--refuse-user") {
            ok = ParseUser(value, config.refusedUser) == 0;
            config.refuseEnabled = 1;
        } else if (arg == "--web") {
            config.webBase = TOVUtf8::ToTov(value);
        } else if (arg == "--start-delay") {
            ok = ParseNumber(value, 0, MAX_MS, n) == 0;
            config.gameStartDelayMs = static_cast<int>(n);
        } else if (arg == "--bot-idle") {
            long low = 0, high = 0;
            // Equal bounds are taken, reversed ones such as 20000:4000 are not.
            ok = ParsePair(value, 0, MAX_MS, low, high) == 0 && low <= high;
            config.botMinIdleMs = static_cast<int>(low);
            config.botMaxIdleMs = static_cast<int>(high);
        } else if (arg == "--bot-invite") {
            ok = ParseNumber(value, 0, MAX_MS, n) == 0;
            config.botInviteIntervalMs = static_cast<int>(n);
        } else if (arg == "--bot-leave-hands") {
            ok = ParseNumber(value, 0, 1000, n) == 0;
            config.botLeaveHands = static_cast<int>(n);
        } else {
            ok = 0;
        }
        // A failed branch may already have written to config; that has no effect, as the program
        // ends here before a server is built from it.
        if (!ok) {
            std::fprintf(stderr, "tarvelo-server: bad argument '%s'\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
        ++i;
    }

    TRVSimServer server(config);
    auto toStderr = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    server.SetLogSink(toStderr);
    TRVTcpServer tcp(server);
    tcp.SetLogSink(toStderr);
    if (tcp.Listen(host, static_cast<int>(port)) != 0) {
        std::fprintf(stderr, "tarvelo-server: cannot listen on %s:%ld: %s\n", host.c_str(), port,
                     tcp.GetListenError().c_str());
        return 1;
    }
    std::printf("tarvelo-server listening on %s:%d\n", host.c_str(), tcp.GetPort());
    // Into a pipe or file stdout is fully buffered, and the loop below runs until a signal, so
    // without the flush a program waiting for this line would not see it.
    std::fflush(stdout);

    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    // Writing to a socket whose peer has gone raises SIGPIPE, which by default ends the process;
    // ignored, it leaves the write to fail with an error.
    std::signal(SIGPIPE, SIG_IGN);
    while (!stopping) tcp.RunOnce(50, NowMs());
    return 0;
}
