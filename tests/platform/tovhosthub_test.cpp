// The hub's delivery contract, its transports and its traffic log.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tovhosthub.h"
#include "tovloopbacktransport.h"
#include "tovtcptransport.h"

namespace {

// A handler whose answers and side effects the test scripts.
class Handler : public TRVHubMsgHandler {
public:
    std::vector<uint32_t> seen;
    // An answer of 0 takes the message. An answer of 1 means busy: the message stays queued and is
    // offered again at a later Poll.
    int answer = 0;
    // Runs after the id is recorded and before answer is read, so a test can call back into the
    // hub in the middle of a delivery.
    std::function<void(uint32_t)> during;
    int OnHubMessage(uint32_t msgId, const void*, int) override
    {
        seen.push_back(msgId);
        if (during) during(msgId);
        return answer;
    }
};

// Records connection events in call order; the during callback lets a test note when an event came
// relative to the messages.
class Listener : public TRVHubEventListener {
public:
    std::vector<uint32_t> events;
    std::function<void()> during;
    int OnHubEvent(uint32_t event, uint32_t, uint32_t) override
    {
        events.push_back(event);
        if (during) during();
        return 0;
    }
};

// Each test gets a fresh hub over an in-memory transport. The hub owns that transport and peer
// merely borrows it, so peer must not be used once the hub is gone.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto t = std::make_unique<TOVLoopbackTransport>();
        // The raw pointer has to be taken here, because the move into Create leaves t empty.
        peer = t.get();
        peer->SetSendCallback([this](uint32_t id, const uint8_t* b, int n) {
            sent.push_back(id);
            lastBody.assign(b, b + n);
        });
        hub = TOVHostHub::Create(std::move(t));
        hub->SetTrafficLog([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override
    {
        // The pointer is null when a test has already given up the fixture's reference; a second
        // Release would be one too many.
        if (hub) hub->Release();
    }
    void Deliver(uint32_t id) { peer->Deliver(id, nullptr, 0); }

    TOVLoopbackTransport* peer = nullptr;
    TOVHostHub* hub = nullptr;
    std::vector<uint32_t> sent;
    std::vector<uint8_t> lastBody;
    std::vector<std::string> log;
};

}  // namespace

// The first hex digit of an id picks the channel: 0xE0002001 goes to the handler registered for
// 0xE and 0x00010001 to the one registered for 0.
TEST_F(HubTest, DeliversOnlyInsidePollInArrivalOrder)
{
    Handler lobby, game;
    hub->Register(0xE, &lobby);
    hub->Register(0, &game);
    Deliver(0xE0002001);
    Deliver(0x00010001);
    Deliver(0xE0002002);
    hub->Send(0xE0001001, nullptr, 0);
    hub->SetEventListener(nullptr);
    // Neither Send nor SetEventListener may hand out waiting messages as a side effect. Poll does
    // that, and its result counts the messages delivered: two for lobby and one for game.
    EXPECT_TRUE(lobby.seen.empty());
    EXPECT_EQ(hub->Poll(), 3);
    EXPECT_EQ(lobby.seen, (std::vector<uint32_t>{0xE0002001, 0xE0002002}));
    EXPECT_EQ(game.seen, (std::vector<uint32_t>{0x00010001}));
    EXPECT_EQ(sent, (std::vector<uint32_t>{0xE0001001}));
}

TEST_F(HubTest, BusyHandlerKeepsMessageAndStopsOnlyItsChannel)
{
    Handler lobby, game;
    hub->Register(0xE, &lobby);
    hub->Register(0, &game);
    lobby.answer = 1;
    Deliver(0xE0000001);
    Deliver(0xE0000002);
    Deliver(0x00000003);
    hub->Poll();
    // The busy answer to the first message also holds back 0xE0000002, since offering it would
    // break the channel's order. Channel 0 goes on in the same Poll.
    EXPECT_EQ(lobby.seen, (std::vector<uint32_t>{0xE0000001}));
    EXPECT_EQ(game.seen, (std::vector<uint32_t>{0x00000003}));
    Deliver(0xE0000004);
    lobby.answer = 0;
    hub->Poll();
    // The kept message is offered a second time, hence the repeated first id, and the later
    // arrival 0xE0000004 queues behind the two that waited.
    EXPECT_EQ(lobby.seen, (std::vector<uint32_t>{0xE0000001, 0xE0000001, 0xE0000002, 0xE0000004}));
}

TEST_F(HubTest, ObserverSeesSendsArrivalsAndOnlyTheMessagesAHandlerTook)
{
    std::vector<std::pair<TOVHostHub::TrafficEvent, uint32_t>> events;
    hub->SetObserver([&](TOVHostHub::TrafficEvent e, uint32_t id, const uint8_t*, int) { events.emplace_back(e, id); });
    Handler lobby;
    hub->Register(0xE, &lobby);
    lobby.answer = 1;  // busy: the message stays, not taken
    Deliver(0xE0000001);
    Deliver(0x00000002);  // no handler on its channel: dropped, not taken
    hub->Send(0xE0000003, nullptr, 0);
    hub->Poll();
    lobby.answer = 0;
    hub->Poll();
    using E = TOVHostHub::TrafficEvent;
    // Arrivals are reported by Poll and not when the peer delivers, so the send comes first
    // although it was made last. The busy attempt leaves no entry; the message counts as taken in
    // the second Poll.
    EXPECT_EQ(events, (std::vector<std::pair<E, uint32_t>>{{TOVHostHub::TRAFFIC_SENT, 0xE0000003},
                                                           {TOVHostHub::TRAFFIC_ARRIVED, 0xE0000001},
                                                           {TOVHostHub::TRAFFIC_ARRIVED, 0x00000002},
                                                           {TOVHostHub::TRAFFIC_TAKEN, 0xE0000001}}));
}

TEST_F(HubTest, ReplacedOrUnregisteredHandlerIsNeverCalledAgain)
{
    Handler first, second;
    hub->Register(0xE, &first);
    // The handler is swapped while its own call is still running, so the hub has to look the
    // channel up again for the next message instead of keeping the old pointer.
    first.during = [&](uint32_t) { hub->Register(0xE, &second); };
    Deliver(0xE0000001);
    Deliver(0xE0000002);
    hub->Poll();
    EXPECT_EQ(first.seen, (std::vector<uint32_t>{0xE0000001}));
    EXPECT_EQ(second.seen, (std::vector<uint32_t>{0xE0000002}));

    second.during = [&](uint32_t) { hub->Unregister(0xE); };
    Deliver(0xE0000003);
    Deliver(0xE0000004);
    hub->Poll();
    // The handler unregisters itself while taking 0xE0000003, so 0xE0000004 finds no handler in
    // the same Poll and is dropped.
    EXPECT_EQ(second.seen, (std::vector<uint32_t>{0xE0000002, 0xE0000003}));
    EXPECT_FALSE(hub->IsRegistered(0xE));
    // A log line starts with the time padded to eight characters and a space, so the four-letter
    // event word begins at offset 9.
    EXPECT_EQ(log.back().substr(9, 4), "drop");
}

TEST_F(HubTest, SendAndPollFromInsideHandlerAreSafe)
{
    Handler h;
    hub->Register(0xE, &h);
    // The peer answers every request at once; the answer arrives at the next Poll.
    peer->SetSendCallback([this](uint32_t id, const uint8_t*, int) { peer->Deliver(id + 0x1000, nullptr, 0); });
    // The id check keeps the handler from sending again when the answer comes in: 0xE0001001 +
    // 0x1000 = 0xE0002001. A Poll nested inside a handler delivers nothing and returns 0, so
    // handlers are not re-entered.
    h.during = [&](uint32_t id) {
        if (id == 0xE0001000) hub->Send(0xE0001001, nullptr, 0);
        EXPECT_EQ(hub->Poll(), 0);
    };
    Deliver(0xE0001000);
    hub->Poll();
    EXPECT_EQ(h.seen, (std::vector<uint32_t>{0xE0001000}));
    hub->Poll();
    EXPECT_EQ(h.seen, (std::vector<uint32_t>{0xE0001000, 0xE0002001}));
}

TEST_F(HubTest, ConnectionLostReachesListenerOnceAfterDeliveries)
{
    Handler h;
    Listener l;
    std::vector<std::string> order;
    h.during = [&](uint32_t) { order.push_back("msg"); };
    l.during = [&] { order.push_back("lost"); };
    hub->Register(0xE, &h);
    hub->SetEventListener(&l);
    Deliver(0xE0000001);
    peer->Lose();
    hub->Poll();
    // The second Poll is there to show that the loss is reported a single time.
    hub->Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"msg", "lost"}));
    EXPECT_EQ(l.events, (std::vector<uint32_t>{HUBEVT_CONNECTION_LOST}));
    EXPECT_EQ(hub->GetEventListener(), &l);
}

TEST_F(HubTest, CloseStopsAllDelivery)
{
    Handler h;
    Listener l;
    hub->Register(0xE, &h);
    hub->SetEventListener(&l);
    h.during = [&](uint32_t) { hub->Close(); };
    Deliver(0xE0000001);
    Deliver(0xE0000002);
    hub->Poll();
    // A connection lost after Close must not reach the listener either, and Send on a closed hub
    // reports -1.
    peer->Lose();
    hub->Poll();
    EXPECT_EQ(h.seen.size(), 1u);
    EXPECT_TRUE(l.events.empty());
    EXPECT_EQ(hub->Send(0xE0001001, nullptr, 0), -1);
}

TEST_F(HubTest, HandlerMayReadItsBodyAfterClosingTheHub)
{
    struct Reader : TRVHubMsgHandler {
        TOVHostHub* hub;
        std::vector<uint8_t> read;
        int OnHubMessage(uint32_t, const void* body, int length) override
        {
            // Closing before the read is the point: the bytes under body have to outlive Close
            // until the handler returns.
            hub->Close();
            const uint8_t* b = static_cast<const uint8_t*>(body);
            read.assign(b, b + length);  // ASan: the body is still whole
            return 0;
        }
    } reader;
    reader.hub = hub;
    hub->Register(0xE, &reader);
    const uint8_t body[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    peer->Deliver(0xE0000001, body, 8);
    // A second message is waiting when the hub closes; the final Poll returning 0 shows it is not
    // delivered afterwards.
    peer->Deliver(0xE0000002, body, 8);
    hub->Poll();
    EXPECT_EQ(reader.read, std::vector<uint8_t>(body, body + 8));
    EXPECT_EQ(hub->Poll(), 0);
}

TEST_F(HubTest, HandlerMayReleaseTheLastOutsideReference)
{
    Handler h;
    hub->Register(0xE, &h);
    h.during = [&](uint32_t) {
        // The second message calls this again after hub was cleared. Without the check it would
        // call Release through a null pointer.
        if (!hub) return;
        hub->Release();
        hub = nullptr;
    };
    Deliver(0xE0000001);
    Deliver(0xE0000002);
    TOVHostHub* local = hub;
    local->Poll();
    // Both messages arrive, so the hub has to stay alive until the running Poll has finished, even
    // though the fixture's reference went during the first one.
    EXPECT_EQ(h.seen.size(), 2u);
}

TEST(HubLog, HexBodyWithPasswordsMasked)
{
    // For this id the unit count sits at byte 12. It is 2, so the four bytes of 'a' and 'b' become
    // eight stars, two for each byte.
    const uint8_t join[] = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b', 0};
    EXPECT_EQ(TOVHostHub::LogLine(1500, "send", 0xE0001003, join, sizeof join),
              "    1500 send E0001003 20 010000000200000001000000" "02000000********");
    // Here the count sits at byte 8 and is 1, so two bytes are masked and the two padding bytes
    // after them stay readable.
    const uint8_t lock[] = {3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'z', 0, 0, 0};
    EXPECT_EQ(TOVHostHub::LogLine(0, "send", 0xE0001021, lock, sizeof lock),
              "       0 send E0001021 16 030000000100000001000000****0000");
    const uint8_t other[] = {0xAB, 0xCD, 0, 0};
    EXPECT_EQ(TOVHostHub::LogLine(7, "recv", 0xE0101000, other, 4), "       7 recv E0101000 4 abcd0000");
    // A count that claims more units than the body holds masks to the end and no further.
    const uint8_t lying[] = {0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 'q', 0};
    // The count of 0xFFFF units would mean 131070 bytes, but two are left, which gives four stars.
    EXPECT_EQ(TOVHostHub::LogLine(0, "send", 0xE0001021, lying, sizeof lying),
              "       0 send E0001021 14 0000000001000000ffff0000****");
}

TEST(HubFraming, SplitCoalescedAndOversizedFrames)
{
    std::vector<uint8_t> stream;
    const uint8_t body[] = {1, 2, 3, 4, 5};
    TOVTcpTransport::AppendFrame(stream, 0xE0000001, body, 5);
    TOVTcpTransport::AppendFrame(stream, 0xE0000002, nullptr, 0);
    std::vector<TOVHubMessage> out;
    // Byte by byte: each frame appears once it is whole.
    std::vector<uint8_t> partial;
    for (uint8_t b : stream) {
        partial.push_back(b);
        // The result 1 means the stream is still good, also when no frame is complete yet. Whole
        // frames are moved from the buffer to out, so partial ends up empty.
        ASSERT_EQ(TOVTcpTransport::TakeFrames(partial, out), 1);
    }
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].body, std::vector<uint8_t>(body, body + 5));
    EXPECT_EQ(out[1].id, 0xE0000002u);
    EXPECT_TRUE(partial.empty());
    // Both at once.
    out.clear();
    std::vector<uint8_t> both = stream;
    EXPECT_EQ(TOVTcpTransport::TakeFrames(both, out), 1);
    EXPECT_EQ(out.size(), 2u);
    // A frame that claims more than 1 MiB ends the stream.
    std::vector<uint8_t> huge = {1, 0, 0, 0, 1, 0, 0x10, 0};
    out.clear();
    // The length word is 0x00100001, or 1048577, one byte over the limit. The frame is refused on
    // its eight header bytes alone, before any body has come in.
    EXPECT_EQ(TOVTcpTransport::TakeFrames(huge, out), 0);
    EXPECT_TRUE(out.empty());
}

TEST(HubTcp, LoopbackPeerExchangesFramesAndCloseIsLost)
{
    int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back for the Connect
    // call.
    addr.sin_port = 0;
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Listening has to come before Connect: the system completes the connection from the backlog,
    // so one thread can connect first and accept later.
    ASSERT_EQ(listen(server, 1), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);

    auto tcp = std::make_unique<TOVTcpTransport>();
    ASSERT_EQ(tcp->Connect("127.0.0.1", ntohs(addr.sin_port)), 0);
    TOVHostHub* hub = TOVHostHub::Create(std::move(tcp));
    int peer = accept(server, nullptr, nullptr);
    ASSERT_GE(peer, 0);

    // The transport says who it is first; the hub's traffic starts after that.
    static_cast<TOVTcpTransport*>(hub->GetTransport())->SendHello(5, 6, u"Ann");
    uint8_t hello[28];
    // The 28 bytes are an eight-byte header, id then body length, and a 20-byte body. Words go out
    // lowest byte first, so hello[3] is the top byte of the id.
    ASSERT_EQ(recv(peer, hello, 28, MSG_WAITALL), 28);
    EXPECT_EQ(hello[0], 0x01);
    EXPECT_EQ(hello[3], 0x70);
    EXPECT_EQ(hello[4], 20);   // id words, count, three units and two padding bytes
    EXPECT_EQ(hello[8], 5);
    EXPECT_EQ(hello[16], 3);
    EXPECT_EQ(hello[20], 'A');
    const uint8_t request[] = {9, 0, 0, 0};
    hub->Send(0xE0001001, request, 4);
    uint8_t got[12];
    ASSERT_EQ(recv(peer, got, 12, MSG_WAITALL), 12);
    EXPECT_EQ(got[3], 0xE0);
    EXPECT_EQ(got[4], 4);
    EXPECT_EQ(got[8], 9);

    std::vector<uint8_t> reply;
    const uint8_t answer[] = {7, 0, 0, 0};
    TOVTcpTransport::AppendFrame(reply, 0xE0002001, answer, 4);
    // Sent in two pieces: the hub waits for the whole frame.
    ASSERT_EQ(send(peer, reply.data(), 5, 0), 5);
    Handler h;
    Listener l;
    hub->Register(0xE, &h);
    hub->SetEventListener(&l);
    hub->Poll();
    EXPECT_TRUE(h.seen.empty());
    ASSERT_EQ(send(peer, reply.data() + 5, reply.size() - 5, 0), static_cast<ssize_t>(reply.size() - 5));
    close(peer);
    // The rest of the frame and the close may take a moment to come through, so this polls for up
    // to 200 rounds of about a millisecond. The message must still be delivered although the peer
    // has already closed.
    for (int i = 0; i < 200 && l.events.empty(); ++i) {
        hub->Poll();
        usleep(1000);
    }
    EXPECT_EQ(h.seen, (std::vector<uint32_t>{0xE0002001}));
    EXPECT_EQ(l.events, (std::vector<uint32_t>{HUBEVT_CONNECTION_LOST}));
    hub->Release();
    close(server);
}
