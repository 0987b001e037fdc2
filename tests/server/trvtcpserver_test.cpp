// The TCP front end: the hello, connections that must be closed, and a soak
// of twenty clients on loopback.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "roomview.h"
#include "timedgames.h"
#include "tovtcptransport.h"
#include "trvaccountmsgs.h"
#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvlobbymsgids.h"
#include "trvroommsgs.h"
#include "trvsimserver.h"
#include "trvtablemsgs.h"
#include "trvtcpserver.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A copy of the transport's constant, to be taken by reference.
constexpr uint32_t HELLO = TOVTcpTransport::HELLO_ID;

// Gives the body alone; the id and length in front of it are added by the transport when it sends
// or appends a frame.
template <class R>
Bytes Encode(const R& record)
{
    TRVMsgBuffer b;
    EXPECT_EQ(record.Write(b), 0);
    return Bytes(b.GetBase(), b.GetBase() + b.GetLength());
}

template <class R>
void Send(TOVTcpTransport& t, uint32_t id, const R& record)
{
    Bytes body = Encode(record);
    t.Send(id, body.data(), static_cast<int>(body.size()));
}

void SendEmpty(TOVTcpTransport& t, uint32_t id) { t.Send(id, nullptr, 0); }

// Queues the login and the requests that follow it without waiting for any reply. Tests that need
// the whole burst answered wait for a reply to its last part, MSG_PHRASE_LISTS.
void SendLoginBurst(TOVTcpTransport& t)
{
    TRVLoginMsg login;
    TRVValueMsg language;
    language.value = 1;
    Send(t, MSG_LOGIN, login);
    SendEmpty(t, MSG_GET_CHARGE_INFO);
    SendEmpty(t, MSG_GET_BALANCE);
    Send(t, MSG_GET_NOTICES, language);
    Send(t, MSG_GET_PHRASES, language);
}

// Bytes written to a plain socket, for frames the transport would never send.
int RawConnect(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A blocking connect works here although the server runs on this same thread: the kernel
    // completes the handshake from the listen queue before anyone accepts.
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    return fd;
}

// The frames of a hello and the lobby's login burst, as one stream of bytes.
Bytes LoginStream(uint32_t low, const char16_t* name)
{
    Bytes hello = TOVTcpTransport::HelloBody(low, 0, name);
    Bytes login = Encode(TRVLoginMsg());
    Bytes out;
    // The hello has to be the first frame, since a connection that opens with a lobby message is
    // closed.
    TOVTcpTransport::AppendFrame(out, HELLO, hello.data(), static_cast<int>(hello.size()));
    TOVTcpTransport::AppendFrame(out, MSG_LOGIN, login.data(), static_cast<int>(login.size()));
    TOVTcpTransport::AppendFrame(out, MSG_GET_BALANCE, nullptr, 0);
    return out;
}

// A socket that connects in the background: the test never waits on a full listen queue.
int ConnectInBackground(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On a non-blocking socket the connect normally returns before the handshake is done, so its
    // result is not checked. Callers find out by polling for POLLOUT or by trying to send.
    connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return fd;
}

// A raw client that sends its bytes as the socket takes them and keeps the frames it gets.
struct RawClient {
    int fd = -1;
    Bytes unsent;
    // Kept between calls of Move, so that a frame split over two reads can be completed by the
    // later one.
    Bytes stream;
    std::vector<TOVHubMessage> frames;
    // Set once the server's end of stream arrives; a read that fails or would block leaves it at
    // 0.
    int ended = 0;

    explicit RawClient(int port) : fd(ConnectInBackground(port)) {}
    // The client owns its socket, so a copy would close it twice. Lists of clients therefore hold
    // pointers.
    ~RawClient() { close(fd); }
    void Move()
    {
        if (!unsent.empty()) {
            // The socket may take only part of the bytes, and just that part is erased. While it
            // is still connecting or its buffer is full, send returns -1 and everything waits for
            // the next Move. MSG_NOSIGNAL keeps a closed peer from killing the test with SIGPIPE.
            ssize_t n = send(fd, unsent.data(), unsent.size(), MSG_NOSIGNAL);
            if (n > 0) unsent.erase(unsent.begin(), unsent.begin() + n);
        }
        uint8_t chunk[65536];
        // Reads until nothing is waiting. A read of 0 bytes sets ended, appends nothing and stops
        // the loop.
        for (ssize_t n; !ended && (n = recv(fd, chunk, sizeof chunk, 0)) != -1;) {
            if (n == 0) ended = 1;
            stream.insert(stream.end(), chunk, chunk + n);
        }
        TOVTcpTransport::TakeFrames(stream, frames);
    }
    // Counts over the client's whole life, because frames is never cleared. A second reply to the
    // same request shows as 2.
    int Count(uint32_t id) const
    {
        return static_cast<int>(std::count_if(frames.begin(), frames.end(), [id](const TOVHubMessage& m) { return m.id == id; }));
    }
};

// Server and test share one thread and a made-up clock: the server does nothing until a test calls
// RunOnce, and its time moves only as far as now is advanced. Each test gets a quiet server from
// SetUp, and may call Serve again for its own settings.
class TcpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TRVServerConfig c;
        // Without bots, the users online are those the test connects.
        c.botCount = 0;
        c.echoIntervalMs = 0;
        c.announceIntervalMs = 0;
        Serve(c);
    }
    void Serve(const TRVServerConfig& c)
    {
        // The front end holds a reference to the server, so it has to go before the server it
        // refers to is replaced.
        tcp.reset();
        server = std::make_unique<TRVSimServer>(c);
        tcp = std::make_unique<TRVTcpServer>(*server);
        tcp->SetLogSink([this](const std::string& line) { log.push_back(line); });
        // Port 0 lets the system pick a free one. Each Serve may get another port, so clients must
        // ask GetPort after it.
        ASSERT_EQ(tcp->Listen("127.0.0.1", 0), 0);
        ASSERT_GT(tcp->GetPort(), 0);
    }
    // Searches every line logged since the fixture was made, also those from before a second
    // Serve.
    bool Logged(const std::string& text) const
    {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Lets the server and the kernel move the bytes along.
    void Pump(int rounds = 20)
    {
        // Each round moves the clock by 10 ms, so the default of 20 rounds is 200 ms of server
        // time.
        for (int i = 0; i < rounds; ++i) tcp->RunOnce(2, now += 10);
    }
    // Receives until a message with that id arrived (or the rounds run out).
    bool WaitFor(TOVTcpTransport& t, uint32_t id, std::vector<TOVHubMessage>* all = nullptr)
    {
        // Messages that arrive before the hit are lost unless all is given, and the rest of the
        // hit's own batch is dropped either way. A later call cannot find what an earlier one
        // passed over.
        for (int i = 0; i < 200; ++i) {
            Pump(1);
            std::vector<TOVHubMessage> in;
            t.Receive(in);
            for (TOVHubMessage& m : in) {
                bool hit = m.id == id;
                if (all) all->push_back(m);
                if (hit) return true;
            }
        }
        return false;
    }
    // Whether the server closed the connection: its end of stream arrives.
    bool Closed(TOVTcpTransport& t)
    {
        std::vector<TOVHubMessage> in;
        for (int i = 0; i < 200; ++i) {
            Pump(1);
            // Receive turns false once the connection has ended; what it delivered until then does
            // not matter here.
            if (!t.Receive(in)) return true;
        }
        return false;
    }

    std::vector<std::string> log;  // outlives both: the front end logs as it closes
    // Members are destroyed in reverse order, so declaring the server before tcp keeps it alive
    // until the front end is gone.
    std::unique_ptr<TRVSimServer> server;
    std::unique_ptr<TRVTcpServer> tcp;
    int64_t now = 1;
};

}  // namespace

TEST(TcpHello, ReadsExactlyTheTransportsHelloBody)
{
    Bytes good = TOVTcpTransport::HelloBody(7, 9, u"Ana");
    Bytes empty = TOVTcpTransport::HelloBody(7, 9, u"");
    Bytes cut(good.begin(), good.end() - 3);  // into the last unit: a missing padding alone still reads
    Bytes longer = good;
    longer.insert(longer.end(), 4, 0);
    // An id followed by a character count of -1, with no characters behind it.
    Bytes negative = {7, 0, 0, 0, 9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    Bytes words = {7, 0, 0, 0};
    struct Case {
        const char* what;
        const Bytes* body;
        int ok;
    } cases[] = {
        {"whole", &good, 1}, {"empty nickname", &empty, 1}, {"cut short", &cut, 0},
        {"trailing bytes", &longer, 0}, {"negative count", &negative, 0}, {"one word", &words, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TOVId id;
        TOVString name;
        EXPECT_EQ(TRVTcpServer::ParseHello(c.body->data(), static_cast<int>(c.body->size()), id, name) == 0, c.ok == 1);
        // The addresses tell the cases apart; id and name are checked only for the whole hello.
        if (c.body == &good) {
            EXPECT_EQ(id, TOVId(7, 9));
            EXPECT_EQ(std::u16string(name.GetBuffer()), u"Ana");
        }
    }
}

TEST_F(TcpTest, ConnectionsThatBreakTheRulesAreClosedAndTheOthersGoOn)
{
    TOVTcpTransport good;
    ASSERT_EQ(good.Connect("127.0.0.1", tcp->GetPort()), 0);
    good.SendHello(11, 0, u"Ana");
    SendLoginBurst(good);
    // User 11 must be logged in before the cases start, or the one that names a connected user
    // would find the id free.
    ASSERT_TRUE(WaitFor(good, MSG_PHRASE_LISTS));

    Bytes hello = TOVTcpTransport::HelloBody(12, 0, u"Bob");
    // Four bytes take the padding and the last letter too, which is more than the reader forgives.
    Bytes cutHello(hello.begin(), hello.end() - 4);
    // Three bytes are too few for even one int32 field.
    Bytes badJoin = {1, 0, 0};
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, Bytes>> frames;
    } cases[] = {
        {"opens with a lobby message", {{MSG_LOGIN, Encode(TRVLoginMsg())}}},
        {"opens with a cut hello", {{HELLO, cutHello}}},
        {"names a connected user", {{HELLO, TOVTcpTransport::HelloBody(11, 0, u"Ana")}}},
        {"says hello twice", {{HELLO, hello}, {HELLO, hello}}},
        {"sends a malformed message", {{HELLO, hello}, {MSG_LOGIN, Encode(TRVLoginMsg())}, {MSG_JOIN_TABLE, badJoin}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TOVTcpTransport bad;
        ASSERT_EQ(bad.Connect("127.0.0.1", tcp->GetPort()), 0);
        // All frames are queued before the server runs again, so it meets the bad one with the
        // good ones directly before it.
        for (const auto& [id, body] : c.frames) bad.Send(id, body.data(), static_cast<int>(body.size()));
        EXPECT_TRUE(Closed(bad));
        // Gives the server time to drop the user as well. Several cases use id 12, and a leftover
        // Bob would get the next one closed for the wrong reason.
        Pump();
        EXPECT_EQ(tcp->GetConnectionCount(), 1);
    }

    // A frame header that announces more than the limit ends the connection at once.
    int fd = RawConnect(tcp->GetPort());
    Bytes frame;
    // A proper hello goes first, so that only the length in the next header can be what ends the
    // connection. No body follows that header: the server must decide from its eight bytes.
    TOVTcpTransport::AppendFrame(frame, TOVTcpTransport::HELLO_ID, hello.data(), static_cast<int>(hello.size()));
    frame.insert(frame.end(), {0x14, 0x10, 0x00, 0xE0, 0x01, 0x00, 0x20, 0x00});  // 2 MiB + 1
    ASSERT_EQ(write(fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    Pump();
    uint8_t byte;
    ssize_t got = 1;
    for (int i = 0; i < 200 && got != 0; ++i) {
        Pump(1);
        // -1 means nothing has arrived yet, a positive count is a reply to throw away, and 0 is
        // the orderly close the test waits for.
        got = recv(fd, &byte, 1, MSG_DONTWAIT);
        while (got > 0) got = recv(fd, &byte, 1, MSG_DONTWAIT);
    }
    EXPECT_EQ(got, 0);
    close(fd);
    Pump();
    EXPECT_EQ(tcp->GetConnectionCount(), 1);
    EXPECT_EQ(server->GetRoom().FindOnlineUser(TOVId(12, 0)), -1);

    // The first client noticed nothing but Bob coming and going.
    TRVChatMsg chat;
    chat.kind = CHAT_KIND_LOBBY;
    chat.text = u"still here";
    Send(good, MSG_CHAT_SEND, chat);
    EXPECT_TRUE(WaitFor(good, MSG_CHAT_MESSAGE));
}

namespace {

// One soak client: a transport, the view of the room its messages build, and
// a little random behaviour of its own.
struct SoakClient {
    TOVTcpTransport transport;
    TOVId id;
    RoomView view;
    uint32_t rng;
    int listed = 0;  // got its user list
    // The last balance the server reported, from MSG_BALANCE or an exchange reply; Act works out
    // its next exchange from it.
    int balance = 0;
    // Counts calls of Act, including those that found nothing to do and sent nothing.
    int actions = 0;
    // Whom this client has blocked so far, so that picking the same user again sends the unblock.
    std::set<std::pair<uint32_t, uint32_t>> blocked;

    SoakClient(uint32_t low, uint32_t seed) : id(low, 0), view(TOVId(low, 0)), rng(seed) {}
    // A linear congruential generator that relies on unsigned wrap-around at 32 bits. The low bits
    // of such a generator repeat quickly, so the lowest 8 are dropped. The result stays below 2^24
    // and is never negative as an int.
    uint32_t Next()
    {
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    }
};

// Makes one random request, chosen from what the client's own view shows. That view may be behind
// the server, so a request can already be out of date when it arrives. Chat has two of the nine
// numbers and comes up twice as often as the others.
void Act(SoakClient& c)
{
    TOVTcpTransport& t = c.transport;
    std::vector<TOVId> others = c.view.Others();
    switch (c.Next() % 9) {
    case 0: {
        int table = c.view.OpenTable(static_cast<int>(c.Next()));
        // A negative table means there is none to join; the turn is used up all the same.
        if (table < 0) break;
        TRVJoinTableMsg join;
        join.tableId = table;
        join.seat = c.view.FreeSeat(table);
        Send(t, MSG_JOIN_TABLE, join);
        break;
    }
    case 1: {
        if (!c.view.IsSeated()) break;
        TRVValueMsg leave;
        leave.value = c.view.OwnTable();
        SendEmpty(t, MSG_LEAVE_GAME);
        Send(t, MSG_LEAVE_TABLE, leave);
        break;
    }
    case 2:
    case 3: {
        TRVChatMsg chat;
        chat.kind = static_cast<int>(1 + c.Next() % 3);
        chat.phrase = static_cast<int>(c.Next() % 3);
        chat.text = u"soak";
        if (!others.empty()) chat.target = others[c.Next() % others.size()];
        Send(t, MSG_CHAT_SEND, chat);
        break;
    }
    case 4: {
        TRVExchangeMsg ex;
        ex.mode = static_cast<int>(c.Next() % 2);
        // The record carries the balance wanted afterwards, not the difference: from 100, buying
        // chips asks for 99 and the other mode for 101.
        ex.balance = ex.mode == EXCHANGE_BUY_CHIPS ? c.balance - 1 : c.balance + 1;
        Send(t, MSG_EXCHANGE, ex);
        break;
    }
    case 5: {
        if (others.empty()) break;
        TRVUserIdLowFirstMsg who;
        who.user = others[c.Next() % others.size()];
        auto key = std::make_pair(who.user.word0, who.user.word1);
        // Each pick of the same user flips the state: the first sends a block, the second an
        // unblock, the third a block again.
        bool unblock = c.blocked.count(key) > 0;
        if (unblock)
            c.blocked.erase(key);
        else
            c.blocked.insert(key);
        Send(t, unblock ? MSG_UNBLOCK_USER : MSG_BLOCK_USER, who);
        break;
    }
    case 6: {
        // Only a seated owner tries to lock, and only the table it sits at.
        if (!c.view.IsOwner() || !c.view.IsSeated()) break;
        TRVLockTableMsg lock;
        lock.tableId = c.view.OwnTable();
        lock.password = u"pw";
        Send(t, MSG_LOCK_TABLE, lock);
        break;
    }
    case 7: SendEmpty(t, c.Next() % 2 ? MSG_GET_RANKING : MSG_GET_MY_RANK); break;
    default: SendEmpty(t, MSG_GET_TABLES); break;
    }
}

// Answers what the lobby answers and keeps the view; false on a message that does not read.
bool Handle(SoakClient& c, const TOVHubMessage& m)
{
    TOVTcpTransport& t = c.transport;
    // The view goes first because the cases below read from it: on MSG_USER_LIST, Others() must
    // already know the users just listed.
    if (!c.view.Apply(m.id, m.body)) return false;
    TRVMsgBuffer b;
    switch (m.id) {
    case MSG_ECHO: t.Send(MSG_ECHO_REPLY, m.body.data(), static_cast<int>(m.body.size())); break;
    case MSG_LOGIN_REPLY:
        SendEmpty(t, MSG_GET_USERS);
        SendEmpty(t, MSG_GET_TABLES);
        SendEmpty(t, MSG_GET_RANKING);
        break;
    case MSG_USER_LIST: {
        // Act is not called before this is set, so the random requests start from a filled view.
        c.listed = 1;
        TRVUserIdsMsg ask;
        for (const TOVId& id : c.view.Others()) ask.users[ask.users.Add(1)] = id;
        // Others() leaves the client itself out, so its own id is added by hand.
        ask.users[ask.users.Add(1)] = c.id;
        Send(t, MSG_GET_USER_DETAILS, ask);
        break;
    }
    case MSG_USER_ENTERED: {
        TRVUserEnteredMsg e;
        if (e.Read(b, m.body.data(), static_cast<int>(m.body.size())) != 0) return false;
        TRVUserIdsMsg ask;
        ask.users[ask.users.Add(1)] = e.user;
        Send(t, MSG_GET_USER_DETAILS, ask);
        break;
    }
    case MSG_BALANCE: {
        TRVValueMsg v;
        if (v.Read(b, m.body.data(), static_cast<int>(m.body.size())) != 0) return false;
        c.balance = v.value;
        break;
    }
    case MSG_EXCHANGE_REPLY: {
        TRVExchangeReplyMsg r;
        if (r.Read(b, m.body.data(), static_cast<int>(m.body.size())) != 0) return false;
        // A reply without values says nothing about the balance, so the old one stays.
        if (r.HasValues()) c.balance = r.balance;
        break;
    }
    default: break;
    }
    return true;
}

}  // namespace

TEST(TcpSoak, TwentyClientsKeepAViewOfTheRoomThatMatchesTheServer)
{
    constexpr int CLIENTS = 20;
    constexpr int ACTIONS = 60;  // requests of each client beyond its login
    TRVServerConfig config;
    config.seed = 11;
    config.botCount = 40;
    config.botMinIdleMs = 300;
    config.botMaxIdleMs = 2000;
    config.gameStartDelayMs = 300;
    config.gameMinMs = 1000;
    config.gameMaxMs = 3000;
    config.echoIntervalMs = 1000;
    config.announceIntervalMs = 4000;
    TRVSimServer server(config);
    // The factory gets the same settings as the server, so game lengths come from one place.
    server.SetGameFactory(TimedGames(config));
    TRVTcpServer tcp(server);
    ASSERT_EQ(tcp.Listen("127.0.0.1", 0), 0);

    std::vector<std::unique_ptr<SoakClient>> clients;
    for (uint32_t i = 0; i < CLIENTS; ++i) {
        // Ids run from 1000 to 1019 and seeds from 77 to 96. Different seeds keep the clients from
        // all making the same choices.
        clients.push_back(std::make_unique<SoakClient>(1000 + i, 77 + i));
        SoakClient& c = *clients.back();
        ASSERT_EQ(c.transport.Connect("127.0.0.1", tcp.GetPort()), 0);
        // The names run from SoakA to SoakT.
        std::u16string name = u"Soak" + std::u16string(1, static_cast<char16_t>(u'A' + i));
        c.transport.SendHello(c.id.word0, c.id.word1, name.c_str());
        SendLoginBurst(c.transport);
    }

    int64_t now = 1;
    int received = 0;
    int broken = 0;
    // Hands every client what arrived; the number of messages.
    auto deliver = [&]() {
        int any = 0;
        for (auto& c : clients) {
            std::vector<TOVHubMessage> in;
            // Anything but 1 counts as a lost connection, which ends the main loop and fails the
            // test after it.
            if (c->transport.Receive(in) != 1) broken++;
            for (const TOVHubMessage& m : in) {
                if (!Handle(*c, m)) ADD_FAILURE() << "client " << c->id.word0 << ": unreadable " << std::hex << m.id;
            }
            any += static_cast<int>(in.size());
        }
        received += any;
        return any;
    };
    int busy = 1;
    for (int round = 0; busy && !broken; ++round) {
        // The clock jumps 50 ms a round without waiting for real time, so games of one to three
        // seconds pass in 20 to 60 rounds.
        tcp.RunOnce(0, now += 50);
        deliver();
        busy = 0;
        for (auto& c : clients) {
            // A listed client acts in about one round of six, so 60 actions take some 360 rounds
            // or 18 seconds of server time, long enough for games to start and end between them.
            if (c->listed && c->actions < ACTIONS && c->Next() % 6 == 0) {
                Act(*c);
                c->actions++;
            }
            // A client that never got its user list stays at 0 actions and keeps the loop busy
            // until the limit on rounds fails the test.
            busy |= c->actions < ACTIONS;
        }
        ASSERT_LT(round, 20000) << "clients never got through their requests";
    }
    ASSERT_EQ(broken, 0) << "a client lost its connection";
    // The clock stands still now, so the room settles; then every view must match.
    for (int quiet = 0; quiet < 10;) {
        tcp.RunOnce(5, now);
        // One silent round is not enough, since a client may answer what it receives with new
        // requests. Ten in a row are needed, and any message starts the count again.
        quiet = deliver() ? 0 : quiet + 1;
    }
    EXPECT_EQ(tcp.GetConnectionCount(), CLIENTS);
    EXPECT_GT(received, CLIENTS * ACTIONS);
    // The clients did play: bots joined them and games ran to their end.
    int clientGames = 0;
    for (auto& c : clients) clientGames += server.GetRoom().GetUser(server.GetRoom().FindUser(c->id)).infoValue;
    EXPECT_GT(clientGames, 0);
    // Differences returns a text, empty when the view agrees with the room, so a failure prints
    // what does not match.
    for (auto& c : clients) EXPECT_EQ(c->view.Differences(server.GetRoom()), "") << "client " << c->id.word0;
}

TEST_F(TcpTest, SilentConnectionsTimeOutAndLeaveTheSlotsToClientsThatSayHello)
{
    // These sockets stay open until the test ends, so a slot is freed only when the server itself
    // gives up on one.
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int i = 0; i < TRVTcpServer::MAX_CONNECTIONS; ++i) silent.push_back(std::make_unique<RawClient>(tcp->GetPort()));
    // Connects last, behind every silent client, so she is served only once those in front of her
    // time out.
    RawClient ana(tcp->GetPort());
    ana.unsent = LoginStream(11, u"Ana");
    for (int round = 0; round < 200 && !ana.Count(MSG_LOGIN_REPLY); ++round) {
        // 250 ms a round lets the hello timeout pass quickly; 200 rounds cover 50 seconds of
        // server time.
        tcp->RunOnce(1, now += 250);
        ana.Move();
        // The silent ones are held to their own limit in every round, and the one extra is Ana
        // after her hello.
        ASSERT_LE(tcp->GetConnectionCount(), TRVTcpServer::MAX_WITHOUT_HELLO + 1);
    }
    EXPECT_EQ(ana.Count(MSG_LOGIN_REPLY), 1);
    EXPECT_FALSE(ana.ended);
    EXPECT_TRUE(Logged("said no hello in time"));
}

TEST_F(TcpTest, OnePipeliningClientWaitsItsTurnAndIsNotCutWhileItReads)
{
    TRVServerConfig c;
    c.botCount = 40;
    c.botsActive = 0;
    c.echoIntervalMs = 0;
    c.announceIntervalMs = 0;
    // Replaces the server from SetUp, so the clients below must connect after it to reach the new
    // port.
    Serve(c);
    RawClient ana(tcp->GetPort());
    RawClient bob(tcp->GetPort());
    ana.unsent = LoginStream(11, u"Ana");
    bob.unsent = LoginStream(12, u"Bob");
    for (int i = 0; i < 50 && !(ana.Count(MSG_BALANCE) && bob.Count(MSG_BALANCE)); ++i) {
        tcp->RunOnce(1, now += 10);
        ana.Move();
        bob.Move();
    }
    // Bob's balance count has to be exactly 1 here, because the loop below takes a count of 2 as
    // the answer to his next request.
    ASSERT_EQ(bob.Count(MSG_BALANCE), 1);
    // Far more answers than a client may have waiting, asked for at once.
    constexpr int REQUESTS = 20000;
    for (int i = 0; i < REQUESTS; ++i) TOVTcpTransport::AppendFrame(ana.unsent, MSG_GET_RANKING, nullptr, 0);
    // Ana's requests start on their way before Bob's single one is even queued, so he really comes
    // second.
    ana.Move();
    TOVTcpTransport::AppendFrame(bob.unsent, MSG_GET_BALANCE, nullptr, 0);
    int rankingsBeforeBob = -1;
    for (int round = 0; round < 20000 && ana.Count(MSG_RANKING) < REQUESTS && !ana.ended; ++round) {
        tcp->RunOnce(1, now += 1);
        ana.Move();
        bob.Move();
        // Notes once how many rankings Ana had when Bob got his answer; -1 remains if he never
        // did.
        if (rankingsBeforeBob < 0 && bob.Count(MSG_BALANCE) == 2) rankingsBeforeBob = ana.Count(MSG_RANKING);
    }
    EXPECT_EQ(ana.Count(MSG_RANKING), REQUESTS) << "the client reads, so it gets every answer";
    EXPECT_FALSE(ana.ended);
    EXPECT_GE(rankingsBeforeBob, 0);
    // Bob may wait for about 20 rounds' worth of Ana's requests, but not for all 20000.
    EXPECT_LT(rankingsBeforeBob, 20 * TRVTcpServer::REQUESTS_PER_ROUND) << "the other client waited for the pipeline";
}

TEST_F(TcpTest, AClientThatShutsItsSendingSideGetsItsAnswersThenTheClose)
{
    RawClient ana(tcp->GetPort());
    Bytes burst = LoginStream(11, u"Ana");
    pollfd up{ana.fd, POLLOUT, 0};
    // The connect runs in the background, and sending or shutting down before it is done would
    // fail. A writable socket shows that it is through.
    ASSERT_EQ(poll(&up, 1, 5000), 1);
    ASSERT_EQ(send(ana.fd, burst.data(), burst.size(), MSG_NOSIGNAL), static_cast<ssize_t>(burst.size()));
    // The server now sees the end of the stream right behind the requests. It must still answer
    // them before it closes, and the client can go on reading because only its sending side is
    // shut.
    ASSERT_EQ(shutdown(ana.fd, SHUT_WR), 0);
    for (int round = 0; round < 200 && !ana.ended; ++round) {
        tcp->RunOnce(1, now += 10);
        ana.Move();
    }
    EXPECT_TRUE(ana.ended);
    EXPECT_EQ(ana.Count(MSG_LOGIN_REPLY), 1);
    EXPECT_EQ(ana.Count(MSG_BALANCE), 1);
    EXPECT_EQ(tcp->GetConnectionCount(), 0);
}

TEST_F(TcpTest, TwoHundredClientsConnectingAtOnceAreAllTakenWithoutARetry)
{
    constexpr int CLIENTS = 200;
    std::vector<pollfd> fds;
    // RunOnce is not called in this test, so nothing is accepted. The listen queue alone has to
    // hold all 200 connections while the kernel completes them.
    for (int i = 0; i < CLIENTS; ++i) fds.push_back(pollfd{ConnectInBackground(tcp->GetPort()), POLLOUT, 0});
    // A SYN that the listen queue drops is sent again only after a second.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    int connected = 0;
    while (connected < CLIENTS && std::chrono::steady_clock::now() < until) {
        // Counted afresh each pass, since poll reports every writable socket again and adding up
        // would count the same ones twice.
        connected = 0;
        poll(fds.data(), fds.size(), 20);
        for (const pollfd& p : fds) connected += (p.revents & POLLOUT) != 0;
    }
    EXPECT_EQ(connected, CLIENTS);
    for (const pollfd& p : fds) close(p.fd);
}
