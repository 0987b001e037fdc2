// The hub dispatch table, and the handler that parks the channels of a released screen.
#include <string>
#include <vector>

#include "appfixture.h"
#include "tovhub.h"
#include "trvgamedata.h"
#include "trvhubdispatch.h"
#include "trvhubdrophandler.h"
#include "trvmsgbuffer.h"

namespace {

// A record with the message records' reader: an int and a text, 0 when both were there.
struct NamedValue {
    int32_t value = 0;
    TOVString name;
    // Load refuses a bad length up front. The reads after it need no checks of their own because
    // failure is sticky in the buffer: once one read runs past the body, later ones yield 0 or
    // empty text, and the single HasFailed at the end catches it.
    int Read(TRVMsgBuffer& buffer, const void* body, int length)
    {
        if (buffer.Load(body, length) != 0) return -1;
        value = buffer.ReadInt();
        buffer.ReadString(name);
        return buffer.HasFailed() ? -1 : 0;
    }
};

// A record for a message without fields. It reads nothing, so extra bytes in the body do not make
// it fail.
struct Empty {
    int Read(TRVMsgBuffer& buffer, const void* body, int length) { return buffer.Load(body, length); }
};

// Body bytes: an int and a text of ASCII units.
Bytes NamedBody(int32_t value, const std::string& name)
{
    Bytes b;
    auto word = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    word(static_cast<uint32_t>(value));
    word(static_cast<uint32_t>(name.size()));
    for (char c : name) b.insert(b.end(), {static_cast<uint8_t>(c), 0});
    // Texts are padded to a multiple of four bytes, and an odd count leaves two over. "Ann" takes
    // 6 bytes plus 2, so NamedBody(42, "Ann") is 4 + 4 + 8 = 16 bytes.
    if (name.size() % 2) b.insert(b.end(), {0, 0});
    return b;
}

class Screen {
public:
    int Deliver(uint32_t msgId, const Bytes& body)
    {
        using Dispatch = TRVHubDispatch<Screen>;
        // The table sits inside a member function because the handlers it names are private. Being
        // static, it is built once and shared by all Screen objects.
        static const Dispatch::Route ROUTES[] = {
            Dispatch::On<NamedValue, &Screen::OnScore>(0xE0000010),
            Dispatch::On<NamedValue, &Screen::OnRename>(0xE0000011),
            Dispatch::On<Empty, &Screen::OnPing>(0x00000020),
        };
        return Dispatch(ROUTES).Deliver(*this, msgId, body.data(), static_cast<int>(body.size()));
    }

    std::vector<std::string> log;
    int32_t score = -1;

private:
    void OnScore(const NamedValue& m)
    {
        score = m.value;
        log.push_back("score " + std::to_string(m.value) + " " + std::to_string(m.name.GetLength()));
    }
    void OnRename(const NamedValue& m) { log.push_back("rename " + std::to_string(m.name.GetLength())); }
    void OnPing(const Empty&) { log.push_back("ping"); }
};

using Dispatch = TRVHubDispatch<Screen>;

}  // namespace

TEST(HubDispatch, AHandledIdReachesItsMemberWithTheReadRecord)
{
    Screen s;
    EXPECT_EQ(s.Deliver(0xE0000010, NamedBody(42, "Ann")), Dispatch::HANDLED);
    EXPECT_EQ(s.Deliver(0xE0000011, NamedBody(0, "Bo")), Dispatch::HANDLED);
    EXPECT_EQ(s.Deliver(0x00000020, {}), Dispatch::HANDLED);
    EXPECT_EQ(s.log, (std::vector<std::string>{"score 42 3", "rename 2", "ping"}));
    EXPECT_EQ(s.score, 42);
}

TEST(HubDispatch, AShortBodyChangesNothing)
{
    const Bytes whole = NamedBody(42, "Ann");
    Screen s;
    // Cuts run from 0 to 13 of the 16 bytes. From 4 on, the int 42 reads well and the text fails,
    // so a half-read record must not reach OnScore.
    for (size_t cut = 0; cut + 2 < whole.size(); ++cut) {  // the last two bytes are padding
        SCOPED_TRACE(cut);
        EXPECT_EQ(s.Deliver(0xE0000010, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))),
                  Dispatch::REFUSED);
    }
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(s.score, -1);
}

TEST(HubDispatch, AnUnknownIdReachesNoMember)
{
    Screen s;
    // 0x10000010 shares its low digits with the score id and 0xE0000020 with the ping id, so a
    // match has to cover the whole id.
    for (uint32_t id : {0u, 0xE0000012u, 0x10000010u, 0xE0000020u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(s.Deliver(id, NamedBody(1, "x")), Dispatch::UNKNOWN);
    }
    EXPECT_TRUE(s.log.empty());
}

TEST(HubDropHandler, TakesAndDropsEveryMessage)
{
    TRVHubDropHandler* drop = TRVHubDropHandler::Get();
    EXPECT_EQ(drop, TRVHubDropHandler::Get());
    const uint8_t body[] = {1, 2, 3, 4};
    for (uint32_t id : {0xE0001001u, 0x00000001u, 0xF0000000u})
        EXPECT_EQ(drop->OnHubMessage(id, body, 4), 0);
    EXPECT_EQ(drop->OnHubMessage(0xE0001001u, nullptr, 0), 0);
}

class ParkTest : public appfixture::HostTest {};

TEST_F(ParkTest, ParkingPutsBothChannelsOnTheDropHandler)
{
    TRVGameData data;
    data.ParkChannels();  // without a hub: nothing
    auto* hub = new appfixture::RecordingHub();
    data.hub = hub;  // the game data's reference
    // Declared after data, so destroyed before it; by then parking has taken its pointer out of
    // the hub.
    struct Handler : TRVHubMsgHandler {
        int OnHubMessage(uint32_t, const void*, int) override { return 1; }
    } screen;
    data.TakeOverChannels(&screen);
    // Drops the calls made by the take-over, so the list below holds just those of the parking.
    hub->calls.clear();
    data.ParkChannels();
    EXPECT_EQ(hub->handlers[HUB_CHANNEL_LOBBY], TRVHubDropHandler::Get());
    EXPECT_EQ(hub->handlers[HUB_CHANNEL_GAME], TRVHubDropHandler::Get());
    // Each channel is unregistered before the drop handler goes on it, and 14 is finished before 0
    // begins.
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"IsRegistered 14", "Unregister 14", "Register 14",
                                                    "IsRegistered 0", "Unregister 0", "Register 0"}));
}
