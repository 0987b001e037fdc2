#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tovid.h"
#include "tovstring.h"

class TRVSimServer;

// Serves a simulated server over TCP: many clients in one thread with poll,
// each connection one user. A connection must open with the hub's hello frame
// (user id low word, high word, nickname), which names its user; then every
// frame is a message for the server. A connection that opens otherwise, sends
// a malformed or oversized message, or reads too slowly is closed; the others
// go on.
class TRVTcpServer {
public:
    using LogSink = std::function<void(const std::string& line)>;

    // Bytes that may wait for one client before it counts as too slow.
    static constexpr size_t MAX_QUEUED = 8u << 20;
    static constexpr int MAX_CONNECTIONS = 256;

    explicit TRVTcpServer(TRVSimServer& server);
    ~TRVTcpServer();
    TRVTcpServer(const TRVTcpServer&) = delete;
    TRVTcpServer& operator=(const TRVTcpServer&) = delete;

    void SetLogSink(LogSink sink) { log = std::move(sink); }
    // Listens on host:port; port 0 takes a free port. 0 on success.
    int Listen(const std::string& host, int port);
    int GetPort() const { return port; }
    int GetConnectionCount() const { return static_cast<int>(connections.size()); }

    // One round: waits up to timeoutMs for traffic, takes new connections,
    // reads and handles whole frames, ticks the server at nowMs and writes
    // what is queued.
    void RunOnce(int timeoutMs, int64_t nowMs);

    // Reads a hello body. 0 when it holds exactly the two words and the nickname.
    static int ParseHello(const uint8_t* body, int length, TOVId& user, TOVString& nickname);

private:
    struct Connection {
        int fd = -1;
        int client = 0;  // the server's handle once the hello came
        std::string peer;
        std::vector<uint8_t> input;
        std::vector<uint8_t> output;
        int overflowed = 0;
        int closed = 0;
    };

    void Accept();
    void Read(Connection& c);
    void HandleFrame(Connection& c, uint32_t msgId, const std::vector<uint8_t>& body);
    void Write(Connection& c);
    void Close(Connection& c, const std::string& why);
    void Log(const std::string& line) const;

    TRVSimServer& server;
    LogSink log;
    int listenFd = -1;
    int port = 0;
    std::vector<std::unique_ptr<Connection>> connections;
};
