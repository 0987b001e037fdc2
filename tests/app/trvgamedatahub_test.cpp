// The start-up record and the game data's use of the hub.
#include <cstring>
#include <utility>

#include "appfixture.h"
#include "tovlaunchblock.h"
#include "trvgamedata.h"
#include "trvmsgbuffer.h"

namespace {

std::u16string Text(const TOVString& s) { return s.GetBuffer(); }

// Does nothing with a message; the tests only compare its address with what the hub holds.
class Handler : public TRVHubMsgHandler {
public:
    int OnHubMessage(uint32_t, const void*, int) override { return 0; }
};
class Listener : public TRVHubEventListener {
public:
    int OnHubEvent(uint32_t, uint32_t, uint32_t) override { return 0; }
};

class LaunchBlockTest : public appfixture::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        hub = new appfixture::RecordingHub();
        // The engine takes its own reference here, so the test may release its one next. hub is
        // then a plain pointer, good as long as the engine lives.
        hubHandle = engine->AddHub(hub);
        hub->Release();  // the engine keeps one reference
        data.host.engine = engine.get();
        // Set by hand and unlike the addresses in the records, so a fallback to it can be
        // recognised.
        data.settings.defaultServerUrl = u"http://default.example:80";
    }
    // The host's record over a body written here, length bytes of it.
    void Build(const TOVString* url, int cut = -1)
    {
        // The layout by byte offset: an int at 0, the hub handle at 4, the id words at 8 and 12,
        // an int at 16, then the nickname with its length at 20 and its characters from 24 to 31,
        // and the address from 32. A string is a four-byte length and two bytes per character.
        body.Reset();
        body.WriteInt(0);
        body.WriteUInt(hubHandle);
        body.WriteUInt(0x01020304);
        body.WriteUInt(0xA0B0C0D0);
        body.WriteInt(0);
        body.WriteString(u"Nick");
        if (url) body.WriteString(*url);
        record.capacity = body.GetCapacity();
        // A cut shortens only the length; capacity and bytes stay as they are, so the reader has
        // to stop by the length.
        record.length = cut >= 0 ? cut : body.GetLength();
        // The record borrows the body's memory, so it is good only until the body changes or is
        // built again.
        record.base = const_cast<uint8_t*>(body.GetBase());
        record.cursor = record.base;
    }

    appfixture::RecordingHub* hub = nullptr;
    uint32_t hubHandle = 0;
    TRVMsgBuffer body;
    TOVLaunchBlock record;
    TRVGameData data;
};

}  // namespace

TEST_F(LaunchBlockTest, ReadsHubIdentityAndServerAddress)
{
    const TOVString url(u"http://cards.example.org:8080");
    const TOVString empty;
    // Each cut falls inside one field: 6 in the handle, 14 in the second id word, 26 in the
    // nickname, 40 in the address. Fields before it keep their values, while the cut one and those
    // after it read as 0 or empty, or as the default for the address.
    struct Case {
        const char* name;
        const TOVString* url;
        int cut;  // bytes of the body the record gives; -1 all
        bool hub;
        uint32_t word0, word1;
        const char16_t* nickname;
        const char16_t* server;
    } cases[] = {
        {"with the server address", &url, -1, true, 0x01020304, 0xA0B0C0D0, u"Nick", u"http://cards.example.org:8080"},
        {"ending after the nickname", nullptr, -1, true, 0x01020304, 0xA0B0C0D0, u"Nick", u"http://default.example:80"},
        {"with an empty address", &empty, -1, true, 0x01020304, 0xA0B0C0D0, u"Nick", u"http://default.example:80"},
        {"address cut short", &url, 40, true, 0x01020304, 0xA0B0C0D0, u"Nick", u"http://default.example:80"},
        {"nickname cut short", nullptr, 26, true, 0x01020304, 0xA0B0C0D0, u"", u"http://default.example:80"},
        {"cut inside the id", nullptr, 14, true, 0x01020304, 0, u"", u"http://default.example:80"},
        {"cut inside the hub field", nullptr, 6, false, 0, 0, u"", u"http://default.example:80"},
        {"no body at all", nullptr, 0, false, 0, 0, u"", u"http://default.example:80"},
        {"negative length", nullptr, -5, false, 0, 0, u"", u"http://default.example:80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.url, c.cut == -5 ? 0 : c.cut);
        // Build takes any negative cut to mean the whole body, so the negative length is put in
        // afterwards.
        if (c.cut == -5) record.length = -5;
        data.ReadLaunchBlock(&record);
        EXPECT_EQ(data.hub != nullptr, c.hub);
        if (c.hub) {
            EXPECT_EQ(data.hub, hub);
        }
        EXPECT_EQ(data.identity.ownId.word0, c.word0);
        EXPECT_EQ(data.identity.ownId.word1, c.word1);
        EXPECT_EQ(Text(data.identity.nickname), c.nickname);
        EXPECT_EQ(Text(data.identity.serverUrl), c.server);
        // Each read takes one reference and gives back the one before.
        EXPECT_EQ(hub->GetRefCount(), c.hub ? 2 : 1);
    }
}

TEST_F(LaunchBlockTest, LengthIsTrustedNoFurtherThanTheBlock)
{
    const TOVString url(u"http://cards.example.org:8080");
    Build(&url);
    // The nickname's characters run from 24 to 31, so 28 splits them. The smaller of capacity and
    // length decides where reading ends.
    record.capacity = 28;  // the block ends inside the nickname, whatever the length says
    record.length = 1 << 30;
    data.ReadLaunchBlock(&record);
    EXPECT_EQ(data.identity.ownId.word0, 0x01020304u);
    EXPECT_EQ(Text(data.identity.nickname), u"");
    EXPECT_EQ(Text(data.identity.serverUrl), u"http://default.example:80");
}

TEST_F(LaunchBlockTest, NegativeCapacityOrLengthReadsAsEmpty)
{
    const TOVString url(u"http://cards.example.org:8080");
    for (auto [capacity, length] : {std::pair{-1, 1 << 30}, std::pair{-4096, 48}, std::pair{28, -1}}) {
        SCOPED_TRACE(testing::Message() << capacity << " " << length);
        Build(&url);
        // A small block of its own, so that ASan sees any read past it.
        uint8_t small[28];
        // The copy holds a valid handle and id in its first 16 bytes, so the empty results below
        // show that not even those were read.
        std::memcpy(small, body.GetBase(), sizeof small);
        record.base = small;
        record.capacity = capacity;
        record.length = length;
        data.ReadLaunchBlock(&record);
        EXPECT_EQ(data.hub, nullptr);
        EXPECT_EQ(data.identity.ownId.word0, 0u);
        EXPECT_EQ(Text(data.identity.nickname), u"");
        EXPECT_EQ(Text(data.identity.serverUrl), u"http://default.example:80");
    }
}

TEST_F(LaunchBlockTest, UnknownOrZeroHandleMeansNoHub)
{
    // The list is evaluated once, before the loop overwrites hubHandle, so the second value is the
    // real handle plus 7 and not 0 plus 7.
    for (uint32_t handle : {0u, hubHandle + 7}) {
        SCOPED_TRACE(handle);
        hubHandle = handle;
        Build(nullptr);
        // A handle without a hub is no error: the answer is 0 and the fields after it are still
        // read. Only the null record below gives -1.
        EXPECT_EQ(data.ReadLaunchBlock(&record), 0);
        EXPECT_EQ(data.hub, nullptr);
        EXPECT_EQ(Text(data.identity.nickname), u"Nick");
    }
    EXPECT_EQ(data.ReadLaunchBlock(nullptr), -1);
    EXPECT_EQ(data.hub, nullptr);
    EXPECT_EQ(Text(data.identity.serverUrl), u"http://default.example:80");
}

TEST_F(LaunchBlockTest, HostRecordReadsTheSame)
{
    const TOVString url(u"http://h.example:80");
    // Here the engine writes the record itself, which shows that its layout agrees with the one
    // Build writes by hand.
    engine->SetLaunch(hubHandle, TOVId(11, 22), u"Zoë", &url);
    data.ReadLaunchBlock(static_cast<TOVLaunchBlock*>(engine->QueryObject(OBJID_LAUNCH)));
    EXPECT_EQ(data.hub, hub);
    EXPECT_EQ(data.identity.ownId, TOVId(11, 22));
    EXPECT_EQ(Text(data.identity.nickname), u"Zoë");
    EXPECT_EQ(Text(data.identity.serverUrl), u"http://h.example:80");
    data.CloseHub();
    EXPECT_EQ(hub->calls.back(), "Close");
    // CloseHub calls Close and then gives back the game data's reference; the engine's is the one
    // left.
    EXPECT_EQ(hub->GetRefCount(), 1);
}

TEST(GameDataHub, TakingOverReplacesWhatAnEarlierScreenLeft)
{
    auto* hub = new appfixture::RecordingHub();
    TRVGameData data;
    data.hub = hub;
    Handler earlier, later;
    data.TakeOverChannels(&earlier);
    // Channel 14 comes before channel 0. Nothing is registered yet, so no Unregister appears
    // between the question and the registration.
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"IsRegistered 14", "Register 14", "IsRegistered 0", "Register 0"}));
    hub->calls.clear();
    data.TakeOverChannels(&later);
    // An occupied channel is cleared before the new handler goes in, each channel completely
    // before the next.
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"IsRegistered 14", "Unregister 14", "Register 14", "IsRegistered 0",
                                                    "Unregister 0", "Register 0"}));
    EXPECT_EQ(hub->handlers[14], &later);
    EXPECT_EQ(hub->handlers[0], &later);

    hub->calls.clear();
    // The voice channel is 15 and is handled on its own: UnregisterChannels gives up only 14 and
    // 0, as the calls below show.
    data.TakeOverChannel(HUB_CHANNEL_VOICE, &later);
    data.UnregisterChannel(HUB_CHANNEL_VOICE);
    data.UnregisterChannels();
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"IsRegistered 15", "Register 15", "Unregister 15", "Unregister 14",
                                                    "Unregister 0"}));
}

TEST(GameDataHub, ListenerIsClearedOnlyByItsOwner)
{
    auto* hub = new appfixture::RecordingHub();
    TRVGameData data;
    data.hub = hub;
    Listener first, second;
    data.SetHubListener(&first);
    data.DropHubListener(&second);  // not its listener: left alone
    EXPECT_EQ(hub->listener, &first);
    data.SetHubListener(&second);
    // first has already been replaced, so a screen that leaves late cannot clear the listener of
    // the one that followed it.
    data.DropHubListener(&first);
    EXPECT_EQ(hub->listener, &second);
    data.DropHubListener(&second);
    EXPECT_EQ(hub->listener, nullptr);
}

TEST(GameDataHub, SendsWholeBodiesOnly)
{
    bool freed = false;
    auto* hub = new appfixture::RecordingHub();
    // The flag lives outside the hub, so it can still be read after CloseHub has let the hub go.
    hub->freed = &freed;
    TRVGameData data;
    data.hub = hub;

    TRVMsgBuffer body;
    body.WriteInt(7);
    body.WriteString(u"ab");
    EXPECT_EQ(data.SendHub(0xE0001001, &body), 0);
    // The 7 as four bytes, lowest first, then the length 2 counted in characters, then two bytes
    // for each: 12 bytes in all, the size in the recorded call.
    EXPECT_EQ(hub->lastBody, (std::vector<uint8_t>{7, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b', 0}));
    // A null body is a valid message of length 0, unlike a failed one.
    EXPECT_EQ(data.SendHub(0xE0001002, nullptr), 0);

    TRVMsgBuffer broken;
    broken.WriteInt(1);
    broken.Fail();
    // The buffer holds an int but is marked as failed, so SendHub refuses it before the hub is
    // called: e0001003 is missing from the calls below.
    EXPECT_EQ(data.SendHub(0xE0001003, &broken), -1);
    EXPECT_EQ(data.PollHub(), 3);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"Send e0001001 12", "Send e0001002 0", "Poll"}));

    data.CloseHub();
    // The game data held the only reference, so closing destroys the hub.
    EXPECT_TRUE(freed);
    EXPECT_EQ(data.hub, nullptr);
}

TEST(GameDataHub, WithoutAHubNothingIsCalled)
{
    TRVGameData data;
    Handler handler;
    Listener listener;
    TRVMsgBuffer body;
    body.WriteInt(1);
    EXPECT_EQ(data.HasHub(), 0);
    data.TakeOverChannels(&handler);
    data.UnregisterChannels();
    data.SetHubListener(&listener);
    data.DropHubListener(&listener);
    // Sending reports -1 because the message went nowhere, while polling without a hub is simply
    // 0. The other calls, CloseHub included, must return without touching the null pointer.
    EXPECT_EQ(data.SendHub(0xE0001001, &body), -1);
    EXPECT_EQ(data.PollHub(), 0);
    data.CloseHub();
}
