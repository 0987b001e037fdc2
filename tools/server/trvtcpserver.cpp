/*
 * Runs many TCP clients against one simulated server on a single thread, in rounds. RunOnce polls
 * the sockets, cuts the bytes read into frames, hands a bounded number of them to the server,
 * accepts newcomers, ticks the server, then writes or closes. The server answers through a
 * callback that only appends to the connection's output, so sockets are written in that last step
 * alone. Close releases the socket but leaves the entry in the list until the round ends, which
 * keeps indexes and references valid meanwhile.
 */
#include "trvtcpserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tovtcptransport.h"
#include "trvmsgbuffer.h"
#include "trvsimserver.h"

namespace {

// Bytes read from one connection in one round, and the most its waiting frames
// may hold before it is read further.
constexpr size_t READ_PER_ROUND = 256u << 10;

// Non-blocking mode is what ends the recv and send loops with EAGAIN; a blocking socket would
// stall every client on this thread. TCP_NODELAY lets small frames leave without waiting to be
// merged.
void MakeNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

std::string PeerName(const sockaddr_storage& a)
{
    char host[INET6_ADDRSTRLEN] = "?";
    int p = 0;
    if (a.ss_family == AF_INET) {
        auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &v4->sin_addr, host, sizeof host);
        p = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &v6->sin6_addr, host, sizeof host);
        p = ntohs(v6->sin6_port);
    }
    return std::string(host) + ":" + std::to_string(p);
}

}  // namespace

TRVTcpServer::TRVTcpServer(TRVSimServer& simServer) : server(simServer) {}

// Closing the connections calls server.Disconnect, so the server must outlive this object.
TRVTcpServer::~TRVTcpServer()
{
    for (auto& c : connections)
        if (!c->closed) Close(*c, "server stops");
    if (listenFd >= 0) close(listenFd);
}

void TRVTcpServer::Log(const std::string& line) const
{
    if (log) log(line);
}

int TRVTcpServer::Listen(const std::string& host, int wanted)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    std::string service = std::to_string(wanted);
    if (int failed = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); failed != 0) {
        listenError = gai_strerror(failed);
        return -1;
    }
    int fd = -1;
    // The first address that can be both bound and listened on wins. listenError keeps the last
    // failure, so it means something only after -1.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) {
            listenError = std::strerror(errno);
            continue;
        }
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0) {
            listenError = std::strerror(errno);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) return -1;
    // Accept loops until accept() fails, so the listening socket must not block either.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    // Asks the socket for its real port, since a wanted port of 0 lets the system choose one.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
    port = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    listenFd = fd;
    return 0;
}

int TRVTcpServer::ParseHello(const uint8_t* body, int length, TOVId& user, TOVString& nickname)
{
    TRVMsgBuffer buffer;
    if (buffer.Load(body, length) != 0) return -1;
    uint32_t low = buffer.ReadUInt();
    uint32_t high = buffer.ReadUInt();
    buffer.ReadString(nickname);
    // Bytes left over after the nickname make the hello invalid, just as missing ones do. On
    // failure user is untouched, but nickname may already be overwritten.
    if (buffer.HasFailed() || buffer.GetOffset() != length) return -1;
    user = TOVId(low, high);
    return 0;
}

int TRVTcpServer::HasWork(const Connection& c)
{
    return !c.closed && !c.frames.empty() && c.output.size() <= ANSWER_CAP;
}

int TRVTcpServer::WithoutHello() const
{
    int n = 0;
    for (const auto& c : connections) n += !c->closed && !c->client;
    return n;
}

void TRVTcpServer::RunOnce(int timeoutMs, int64_t nowMs)
{
    std::vector<pollfd> fds;
    // While 64 connections still owe their hello the listener is not polled, and new ones wait in
    // the system's backlog.
    const int accepting = listenFd >= 0 && WithoutHello() < MAX_WITHOUT_HELLO;
    if (accepting) fds.push_back(pollfd{listenFd, POLLIN, 0});
    int waiting = 0;
    for (auto& c : connections) {
        // A connection with enough queued frames is not polled for input, so TCP itself slows the
        // sender down.
        const int reading = !c->ended && c->frameBytes < READ_PER_ROUND;
        const short events = static_cast<short>((reading ? POLLIN : 0) | (c->output.empty() ? 0 : POLLOUT));
        fds.push_back(pollfd{c->fd, events, 0});
        waiting |= HasWork(*c);
    }
    // Frames already queued here do not make a socket readable, so with work waiting poll must not
    // sleep.
    if (poll(fds.data(), static_cast<nfds_t>(fds.size()), waiting ? 0 : std::max(0, timeoutMs)) < 0 && errno != EINTR)
        return;

    // fds holds the listener first, if polled, then the connections in list order. Accept runs
    // after this loop because it appends entries that have no pollfd.
    size_t first = accepting ? 1 : 0;
    size_t known = connections.size();  // those that poll looked at
    for (size_t i = 0; i < known; ++i) {
        Connection& c = *connections[i];
        if (!c.closed && (fds[first + i].revents & (POLLIN | POLLHUP | POLLERR))) Read(c);
        HandleFrames(c);
    }
    if (accepting && (fds[0].revents & POLLIN)) Accept(nowMs);

    // Ticking before the write pass lets answers and tick output leave in the same round.
    server.Tick(nowMs);

    for (auto& c : connections) {
        if (c->closed) continue;
        if (!c->client && nowMs - c->acceptedMs >= HELLO_TIMEOUT_MS)
            Close(*c, "said no hello in time");
        else if (c->overflowed)
            Close(*c, "does not read what it is sent");
        else if (!c->output.empty())
            Write(*c);
        // After the end of its stream a client gets the answers to all it sent, then the close.
        if (!c->closed && c->ended && c->frames.empty() && c->output.empty()) Close(*c, "closed the connection");
    }
    connections.erase(std::remove_if(connections.begin(), connections.end(),
                                     [](const std::unique_ptr<Connection>& c) { return c->closed; }),
                      connections.end());
}

void TRVTcpServer::Accept(int64_t nowMs)
{
    // Each accept uses up one unit of room, even a refused one. Connections closed earlier in this
    // round still count towards MAX_CONNECTIONS, as they are erased only at its end.
    for (int room = MAX_WITHOUT_HELLO - WithoutHello(); room > 0; --room) {
        sockaddr_storage from{};
        socklen_t size = sizeof from;
        int fd = accept(listenFd, reinterpret_cast<sockaddr*>(&from), &size);
        if (fd < 0) return;
        if (static_cast<int>(connections.size()) >= MAX_CONNECTIONS) {
            Log("connection from " + PeerName(from) + " refused: too many connections");
            close(fd);
            continue;
        }
        MakeNonBlocking(fd);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->peer = PeerName(from);
        c->acceptedMs = nowMs;
        connections.push_back(std::move(c));
    }
}

void TRVTcpServer::Read(Connection& c)
{
    uint8_t chunk[16384];
    size_t taken = 0;
    // frameBytes does not change inside this loop; taken is what bounds one round's reading, to
    // 256 KiB plus less than one chunk.
    while (c.frameBytes < READ_PER_ROUND && taken < READ_PER_ROUND) {
        ssize_t n = recv(c.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            c.input.insert(c.input.end(), chunk, chunk + n);
            taken += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        c.ended = 1;  // end of stream or error
        break;
    }
    std::vector<TOVHubMessage> whole;
    const int fits = TOVTcpTransport::TakeFrames(c.input, whole);
    for (TOVHubMessage& m : whole) {
        // HandleFrames subtracts the same sum: a 100-byte body adds 108 here and takes 108 off
        // there.
        c.frameBytes += m.body.size() + 8;
        c.frames.push_back(std::move(m));
    }
    // Close empties the queue, so good frames read just before the oversized one are dropped too.
    if (!fits) Close(c, "sent a frame over the size limit");
}

void TRVTcpServer::HandleFrames(Connection& c)
{
    // HasWork is asked again before each frame, because handling one may close the connection or
    // push its output past ANSWER_CAP.
    for (int n = 0; n < REQUESTS_PER_ROUND && HasWork(c); ++n) {
        TOVHubMessage m = std::move(c.frames.front());
        c.frames.pop_front();
        c.frameBytes -= m.body.size() + 8;
        HandleFrame(c, m.id, m.body);
    }
}

void TRVTcpServer::HandleFrame(Connection& c, uint32_t msgId, const std::vector<uint8_t>& body)
{
    int length = static_cast<int>(body.size());
    if (!c.client) {
        TOVId user;
        TOVString nickname;
        if (msgId != TOVTcpTransport::HELLO_ID || ParseHello(body.data(), length, user, nickname) != 0) {
            Close(c, "did not open with a valid hello");
            return;
        }
        // Output only queues: the server's calls never wait for a socket.
        Connection* target = &c;
        // The raw pointer stays good while the list grows, since each Connection is allocated on
        // its own. An overflow is only flagged here: closing would call back into the server in
        // the middle of its own call.
        int client = server.Connect(user, nickname, [target](uint32_t id, const uint8_t* bytes, int n) {
            if (target->overflowed) return;
            TOVTcpTransport::AppendFrame(target->output, id, bytes, n);
            if (target->output.size() > MAX_QUEUED) target->overflowed = 1;
        });
        if (client < 0) {
            Close(c, "named a user that cannot connect");
            return;
        }
        c.client = client;
        return;
    }
    if (msgId == TOVTcpTransport::HELLO_ID) {
        Close(c, "sent a second hello");
        return;
    }
    if (server.OnClientMessage(c.client, msgId, body.data(), length) != 0) {
        // With client at 0, Close skips Disconnect for a handle that is no longer valid.
        c.client = 0;  // the server has already let it go
        Close(c, "sent a malformed message");
    }
}

void TRVTcpServer::Write(Connection& c)
{
    size_t done = 0;
    while (done < c.output.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the process.
        ssize_t n = send(c.fd, c.output.data() + done, c.output.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        c.output.erase(c.output.begin(), c.output.begin() + static_cast<long>(done));
        Close(c, "could not be written to");
        return;
    }
    // Sent bytes are removed once, after the loop. If 60000 of 100000 go out before EAGAIN, 40000
    // stay and the next round polls for POLLOUT.
    c.output.erase(c.output.begin(), c.output.begin() + static_cast<long>(done));
}

void TRVTcpServer::Close(Connection& c, const std::string& why)
{
    if (c.closed) return;
    Log("connection " + c.peer + " " + why);
    // Set before Disconnect, so a nested Close returns at once. The output is cleared after it,
    // which also discards anything queued during that call.
    c.closed = 1;
    if (c.client) server.Disconnect(c.client);
    c.client = 0;
    c.output.clear();
    c.frames.clear();
    c.frameBytes = 0;
    close(c.fd);
    c.fd = -1;
}
