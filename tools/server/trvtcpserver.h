#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tovhubtransport.h"
#include "tovid.h"
#include "tovstring.h"

class TRVSimServer;

// Serves a simulated server over TCP: many clients in one thread with poll,
// each connection one user. A connection must open with the hub's hello frame
// (user id low word, high word, nickname), which names its user; then every
// frame is a message for the server. A connection that opens otherwise, says
// no hello in time, sends a malformed or oversized message, or does not read
// what it is sent is closed; the others go on.
//
// No client holds the others: each round handles at most REQUESTS_PER_ROUND
// of a connection's messages (the rest wait in its input, which is read no
// further while it is full), and none while the answers it has not read yet
// pass ANSWER_CAP. A client that shuts its sending side still gets the answers
// to what it sent; then the connection closes.
class TRVTcpServer {
public:
    using LogSink = std::function<void(const std::string& line)>;

    // Bytes that may wait for one client before it counts as not reading.
    static constexpr size_t MAX_QUEUED = 8u << 20;
    // Above this many unread bytes a client's messages wait.
    static constexpr size_t ANSWER_CAP = 256u << 10;
    static constexpr int REQUESTS_PER_ROUND = 16;
    static constexpr int MAX_CONNECTIONS = 256;
    // Connections waiting for their hello take at most this many slots: the
    // rest are kept for clients that said it. Further ones wait to be accepted.
    static constexpr int MAX_WITHOUT_HELLO = MAX_CONNECTIONS / 4;
    // A connection without a valid hello by then is closed.
    static constexpr int HELLO_TIMEOUT_MS = 5000;

    explicit TRVTcpServer(TRVSimServer& server);
    ~TRVTcpServer();
    TRVTcpServer(const TRVTcpServer&) = delete;
    TRVTcpServer& operator=(const TRVTcpServer&) = delete;

    void SetLogSink(LogSink sink) { log = std::move(sink); }
    // Listens on host:port; port 0 takes a free port. 0 on success; else
    // GetListenError says why.
    int Listen(const std::string& host, int port);
    const std::string& GetListenError() const { return listenError; }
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
        int64_t acceptedMs = 0;
        std::vector<uint8_t> input;        // bytes not yet a whole frame
        std::deque<TOVHubMessage> frames;  // whole frames waiting for their turn
        size_t frameBytes = 0;
        std::vector<uint8_t> output;
        int overflowed = 0;
        int ended = 0;  // the client sends no more
        int closed = 0;
    };

    // Whether the connection has messages it may have handled this round.
    static int HasWork(const Connection& c);
    int WithoutHello() const;
    void Accept(int64_t nowMs);
    void Read(Connection& c);
    void HandleFrames(Connection& c);
    void HandleFrame(Connection& c, uint32_t msgId, const std::vector<uint8_t>& body);
    void Write(Connection& c);
    void Close(Connection& c, const std::string& why);
    void Log(const std::string& line) const;

    TRVSimServer& server;
    LogSink log;
    int listenFd = -1;
    int port = 0;
    std::string listenError;
    std::vector<std::unique_ptr<Connection>> connections;
};
