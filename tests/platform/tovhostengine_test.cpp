// The host engine and its objects: ids, ownership, the launch block, the clock,
// the audio record, the transfer service with web pictures, and the contact list.
#include <cstring>

#include "hostfixture.h"
#include "platformfixtures.h"
#include "tovalert.h"
#include "tovcanvas.h"
#include "tovcontactlist.h"
#include "tovfont.h"
#include "tovhostengine.h"
#include "tovhostpicturecache.h"
#include "tovhostwebpicture.h"
#include "tovhub.h"
#include "tovkeeplast.h"
#include "tovlaunchblock.h"
#include "tovpixel.h"
#include "tovpluginmanager.h"
#include "tovsound.h"
#include "tovtransfer.h"
#include "tovvoiceservice.h"
#include "tovwebpicture.h"

namespace {

// Stands in for a hub whose lifetime is watched. freed must be set before the last Release,
// because Free writes through it without a check.
class FakeHub : public TOVHub {
public:
    int Register(int, TRVHubMsgHandler*) override { return 0; }
    int Unregister(int) override { return 0; }
    int IsRegistered(int) override { return 0; }
    void SetEventListener(TRVHubEventListener*) override {}
    TRVHubEventListener* GetEventListener() override { return nullptr; }
    int Send(uint32_t, const void*, int) override { return 0; }
    int Poll() override { return 0; }
    void Close() override {}
    void Free() override { *freed = true; }
    void Releasei() override { delete this; }
    // Points outside the hub, so the test can still read the flag once Releasei has deleted the
    // object.
    bool* freed;
};

// Gives fixed answers and does no work; the test looks only at its address and reference count.
class FakeVoice : public TOVVoiceService {
public:
    int Start(TOVAudioDevice*, TOVHub*, int, int, int) override { return 0; }
    int SetListener(TRVVoiceListener*) override { return 0; }
    int SetTalkEnabled(int) override { return 0; }
    int Pump() override { return 0; }
    int AcceptEvent() override { return 0; }
    int CloseEvent(int) override { return 0; }
    int GetState() override { return 1; }
    int Talk(int, int) override { return 0; }
    int GetFirstLevel(int, uint32_t) override { return 0; }
    int GetSecondLevel(int, uint32_t) override { return 0; }
    void Free() override {}
    void Releasei() override { delete this; }
};

class HostEngineTest : public HostTest {
protected:
    // The cast from void* is unchecked and adjusts nothing, so T has to be the very type the
    // engine turned into void*. A null answer stays null.
    template <class T>
    T* Query(const TOVId& id)
    {
        return static_cast<T*>(engine->QueryObject(id));
    }
};

TEST_F(HostEngineTest, FoldersAndTheHostIni)
{
    // The folder was configured without a trailing separator, and the engine adds one so that file
    // names can be appended directly.
    EXPECT_EQ(Narrow(engine->GetResourceDir().GetBuffer()), Path("res") + "/");
    EXPECT_EQ(Narrow(engine->GetSystemIniPath().GetBuffer()), Path("host/System.ini"));
    EXPECT_GT(engine->GetHostString().GetLength(), 0);
    // The configured save folder is stored in the ini, which is what lets the second host below
    // find it.
    EXPECT_EQ(Read("host/System.ini"), "[System]\nSaveDir=" + Path("save") + "\n");
    ASSERT_NE(engine->GetCanvas(), nullptr);
    EXPECT_EQ(engine->GetCanvas()->GetWidth(), 240);

    // A host set up without a save folder takes it from its ini; a resource folder
    // that already ends with a separator keeps it.
    engine.reset();
    // The first engine is gone by now; assigning over it would create the new one while the old
    // one still held the process-wide clock.
    TOVHostConfig other;
    other.resourceDir = u"res\\";
    other.systemIniPath = config.systemIniPath;
    other.audio = false;
    engine = TOVHostEngine::Create(other);
    EXPECT_EQ(Narrow(engine->GetSaveDir().GetBuffer()), Path("save"));
    EXPECT_TRUE(engine->GetResourceDir() == u"res\\");
    // With audio switched off there is no device object, so users of the engine have to expect
    // null here.
    EXPECT_EQ(engine->GetAudioDevice(), nullptr);
}

TEST_F(HostEngineTest, UnknownIdsAnswerNullAndServicesStayTheSame)
{
    // Some of these are known ids with nothing behind them yet: voice, launch and markup view
    // answer null until SetVoiceService, SetLaunch and SetFactory supply them, and hub ids until
    // AddHub has given out the handle.
    const TOVId unknown[] = {TOVId(0x21, 0xD), TOVId(0x7F3F, 0x103), TOVId(0x3F7F, 0x103), OBJID_MARKUP_VIEW,
                             OBJID_VOICE, OBJID_LAUNCH, TOVId(0, OBJID_HUB_CLASS.word1),
                             TOVId(5, OBJID_HUB_CLASS.word1), TOVId(7, 0), TOVId(0, 0)};
    for (const TOVId& id : unknown) EXPECT_EQ(engine->QueryObject(id), nullptr) << id.word0 << "," << id.word1;
    // Services belong to the engine: repeated queries give the same pointer, and the tests do not
    // release it.
    for (const TOVId& id : {OBJID_PLUGIN_MANAGER, OBJID_TRANSFER, OBJID_CONTACT_LIST, OBJID_ALERT}) {
        void* first = engine->QueryObject(id);
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(engine->QueryObject(id), first);
    }
    // Compared as the base pointer, since the base may lie at another address inside the host
    // class and Query casts straight to the base.
    EXPECT_EQ(Query<TOVTransfer>(OBJID_TRANSFER), static_cast<TOVTransfer*>(&engine->GetTransfer()));
    // Queries are recorded even when they are answered with null.
    EXPECT_EQ(engine->GetQueries().front(), TOVId(0x21, 0xD));
}

TEST_F(HostEngineTest, FontsAndPicturesAreNewReferencesPerQuery)
{
    Write("res/1.BFT", FontFile(4, 3, {{u'A', {".#.", "#.#", "###"}}}));
    TOVFont* a = Query<TOVFont>(OBJID_FONT);
    TOVFont* b = Query<TOVFont>(OBJID_FONT);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // The count of 1 belongs to the caller, who has to release each queried font; the engine holds
    // no share in it.
    EXPECT_EQ(a->GetRefCount(), 1);
    a->SetColor(0xFFFF);
    EXPECT_EQ(a->LoadFmFile(engine->GetResourceDir() + u"1.BFT"), 0);
    a->SetColor(0xF64C);
    // The glyph is three columns wide, so two of them measure 6.
    EXPECT_EQ(a->GetTextExtent(u"AA").x, 6);
    EXPECT_EQ(b->LoadFmFile(engine->GetResourceDir() + u"3.BFT"), -1);  // missing: an empty font
    a->Release();
    b->Release();

    TOVWebPicture* p = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
    TOVWebPicture* q = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, q);
    // A new picture has no size until a load has been answered.
    EXPECT_EQ(p->width, 0);
    p->Release();
    q->Release();
}

TEST_F(HostEngineTest, LaunchBlockCarriesHubUserNicknameAndOptionalUrl)
{
    bool freed = false;
    FakeHub* hub = new FakeHub;
    hub->freed = &freed;
    // The engine takes a reference of its own and gives back a nonzero handle, under which the hub
    // can be queried later.
    uint32_t handle = engine->AddHub(hub);
    EXPECT_NE(handle, 0u);
    hub->Release();  // the engine keeps its own reference
    EXPECT_FALSE(freed);

    TOVString url(u"http://game:80");
    engine->SetLaunch(handle, TOVId(0x12345678, 7), u"abc", &url);
    TOVLaunchBlock* block = Query<TOVLaunchBlock>(OBJID_LAUNCH);
    ASSERT_NE(block, nullptr);
    // The reader starts at the first byte.
    EXPECT_EQ(block->cursor, block->base);
    EXPECT_GE(block->capacity, block->length);
    Bytes want;
    // The expected layout: six 32-bit fields (24 bytes), the last being the nickname's length;
    // three 16-bit units and two bytes of padding (8); the URL's length (4) and its 14 units (28).
    // That makes 64 bytes.
    PutU32(want, 0);
    PutU32(want, handle);
    PutU32(want, 0x12345678);
    PutU32(want, 7);
    PutU32(want, 0);
    PutU32(want, 3);
    for (char c : std::string("abc")) PutU16(want, static_cast<uint16_t>(c));
    // Three units take 6 bytes; without the padding the next 32-bit field would begin at offset 30
    // instead of 32.
    PutU16(want, 0);  // zero padding to 4
    PutU32(want, 14);
    for (char c : std::string("http://game:80")) PutU16(want, static_cast<uint16_t>(c));
    ASSERT_EQ(block->length, static_cast<int32_t>(want.size()));
    EXPECT_EQ(Bytes(block->base, block->base + block->length), want);

    // A null URL leaves out its length field as well, so six fields of 4 bytes remain.
    engine->SetLaunch(handle, TOVId(1, 2), u"", nullptr);
    block = Query<TOVLaunchBlock>(OBJID_LAUNCH);
    EXPECT_EQ(block->length, 24);  // the empty nickname's count ends the block

    // The hub by its handle: a new reference each time.
    TOVHub* got = Query<TOVHub>(TOVId(handle, OBJID_HUB_CLASS.word1));
    EXPECT_EQ(got, hub);
    // One reference is the engine's and one the caller's. Releasing the second brings the count
    // back to 1, so that destroying the engine frees the hub.
    EXPECT_EQ(got->GetRefCount(), 2);
    got->Release();
    EXPECT_EQ(engine->QueryObject(TOVId(handle + 1, OBJID_HUB_CLASS.word1)), nullptr);
    engine.reset();
    // Read through the test's own flag, because the hub itself has been deleted.
    EXPECT_TRUE(freed);
}

TEST_F(HostEngineTest, ClockIsVirtualByDefaultAndDrivesTheTimer)
{
    // The virtual clock starts at 1000 and moves 40 per Tick, so tests do not depend on real time.
    EXPECT_EQ(TOVOSUtil::GetTimer(), 1000);
    engine->Tick();
    EXPECT_EQ(TOVOSUtil::GetTimer(), 1040);
    engine->UseVirtualClock(0, 25);  // never 0: a timer value of 0 means none
    EXPECT_EQ(engine->Now(), 1);
    engine->Tick();
    engine->Advance(100);
    // The start was raised from 0 to 1, then one step of 25 and an advance of 100 give 126.
    EXPECT_EQ(TOVOSUtil::GetTimer(), 126);
    engine->UseVirtualClock(INT32_MAX, 10);
    engine->Tick();
    // One step past INT32_MAX is INT32_MIN, and the other 9 of the 10 come on top of it.
    EXPECT_EQ(TOVOSUtil::GetTimer(), INT32_MIN + 9);  // wraps as a 32-bit counter
    engine->UseRealClock();
    int a = TOVOSUtil::GetTimer();
    engine->Tick();  // no effect on the real clock
    EXPECT_GE(a, 1);
    // Equal is allowed, as both readings may fall into the same millisecond.
    EXPECT_GE(TOVOSUtil::GetTimer(), a);

    TOVDATETIME date;
    date.year = 2008;
    date.month = 3;
    date.day = 4;
    // The pin acts on the static LocalDateTime, so code that knows nothing of the engine sees the
    // date too.
    engine->PinDate(date);
    TOVDATETIME got;
    TOVOSUtil::LocalDateTime(&got);
    EXPECT_EQ(got.year, 2008);
    EXPECT_EQ(got.day, 4);
    engine.reset();
    TOVOSUtil::LocalDateTime(&got);
    // The real date is back, which is taken not to lie in 2008.
    EXPECT_NE(got.year, 2008);  // the engine took its pin and its clock with it
}

TEST_F(HostEngineTest, AudioDeviceRecordsWhatItIsAskedToPlay)
{
    TOVHostAudioDevice* audio = engine->GetHostAudio();
    ASSERT_EQ(static_cast<TOVAudioDevice*>(audio), engine->GetAudioDevice());
    audio->Activate();
    EXPECT_EQ(audio->GetActivations(), 1);
    audio->SetVolume(150);
    // Volumes are clamped to 0 to 100: 150 becomes 100 and -3 becomes 0.
    EXPECT_EQ(audio->GetVolume(), 100);
    audio->SetVolume(-3);
    EXPECT_EQ(audio->GetVolume(), 0);
    audio->SetVolume(40);
    uint8_t samples[22] = {};
    TOVSound* sound = TOVSound::Create(18, 11025, 1, 16, samples, sizeof samples);
    engine->Advance(500);
    EXPECT_EQ(audio->Play(sound, 0), 0);
    // A null sound is refused and leaves no record, so the list below has one entry.
    EXPECT_EQ(audio->Play(nullptr, 0), -1);
    ASSERT_EQ(audio->GetPlays().size(), 1u);
    EXPECT_EQ(audio->GetPlays()[0].number, 18);
    // Each record takes the volume and the clock at the moment of Play: 40, and 1000 + 500 = 1500.
    EXPECT_EQ(audio->GetPlays()[0].volume, 40);
    EXPECT_EQ(audio->GetPlays()[0].time, 1500);
    sound->Release();
}

// What a long run asks of the host again and again (pictures, sounds, alerts, objects)
// is recorded, but only the newest entries are kept, so the records stop growing.
TEST_F(HostEngineTest, RecordsOfALongRunKeepOnlyTheNewestEntries)
{
    // Ignores its answers; it is here because a request needs someone to answer to.
    struct Receiver : TOVTransferReceiver {
        void OnTransferDone(uint32_t, int, const uint8_t*, int) override {}
    } receiver;
    uint8_t samples[2] = {};
    TOVHostAudioDevice* audio = engine->GetHostAudio();
    TOVHostTransfer& transfer = engine->GetTransfer();
    // Goes past the limit several times and does not end on a multiple of it, so trimming that is
    // off by one or happens only in batches would show.
    const int total = 3 * static_cast<int>(TOV_KEPT_RECORDS) + 5;
    for (int i = 0; i < total; ++i) {
        TOVSound* sound = TOVSound::Create(i, 11025, 1, 16, samples, sizeof samples);
        audio->Play(sound, 0);
        sound->Release();
        transfer.Request(Wide("http://h/" + std::to_string(i)), &receiver);
        // Pumped in every round so that waiting requests do not pile up; only the records are
        // under test.
        transfer.Pump();
        engine->GetAlert().Raise(0, static_cast<uint32_t>(i), 0, engine.get());
        // No object has this id, but the query is recorded all the same.
        engine->QueryObject(TOVId(static_cast<uint32_t>(i), 0x7777));
    }
    // With a limit of 100, total would be 305 and the entries kept 205 to 304.
    const int oldest = total - static_cast<int>(TOV_KEPT_RECORDS);
    ASSERT_EQ(audio->GetPlays().size(), TOV_KEPT_RECORDS);
    EXPECT_EQ(audio->GetPlays().front().number, oldest);
    EXPECT_EQ(audio->GetPlays().back().number, total - 1);
    ASSERT_EQ(transfer.GetRequests().size(), TOV_KEPT_RECORDS);
    EXPECT_EQ(Narrow(transfer.GetRequests().front().GetBuffer()), "http://h/" + std::to_string(oldest));
    EXPECT_EQ(Narrow(transfer.GetRequests().back().GetBuffer()), "http://h/" + std::to_string(total - 1));
    ASSERT_EQ(engine->GetAlert().GetRecords().size(), TOV_KEPT_RECORDS);
    EXPECT_EQ(engine->GetAlert().GetRecords().front().code, static_cast<uint32_t>(oldest));
    ASSERT_EQ(engine->GetQueries().size(), TOV_KEPT_RECORDS);
    EXPECT_EQ(engine->GetQueries().front(), TOVId(static_cast<uint32_t>(oldest), 0x7777));
    EXPECT_EQ(engine->GetQueries().back(), TOVId(static_cast<uint32_t>(total - 1), 0x7777));
}

TEST_F(HostEngineTest, PluginAlertVoiceAndFactories)
{
    TOVPluginManager* plugins = Query<TOVPluginManager>(OBJID_PLUGIN_MANAGER);
    void* token = plugins->LoadPlugin(u"QEVRoluPlugIn");
    EXPECT_NE(token, nullptr);
    // Loading a plugin again gives the same token, not a second instance.
    EXPECT_EQ(plugins->LoadPlugin(u"QEVRoluPlugIn"), token);
    EXPECT_EQ(plugins->LoadPlugin(u"Other"), nullptr);
    // The refused name is recorded along with the two that succeeded.
    EXPECT_EQ(engine->GetPlugins().GetRequests().size(), 3u);

    TOVAlert* alert = Query<TOVAlert>(OBJID_ALERT);
    alert->Raise(0, 0x8000000E, 0, engine.get());
    ASSERT_EQ(engine->GetAlert().GetRecords().size(), 1u);
    EXPECT_EQ(engine->GetAlert().GetRecords()[0].code, 0x8000000Eu);
    // The record keeps the engine passed to Raise, so an alert can be traced to its source.
    EXPECT_EQ(engine->GetAlert().GetRecords()[0].engine, engine.get());

    FakeVoice* voice = new FakeVoice;
    engine->SetVoiceService(voice);
    // Gives up the creator's reference; from here on the engine's own keeps the object alive.
    voice->Release();
    TOVVoiceService* got = Query<TOVVoiceService>(OBJID_VOICE);
    EXPECT_EQ(got, voice);
    // The engine's reference and the one this query added; the caller has to release the latter.
    EXPECT_EQ(got->GetRefCount(), 2);
    got->Release();

    int viewer = 0;
    // The engine passes on whatever pointer the factory returns, here the address of a local int,
    // without touching what it points to.
    engine->SetFactory(OBJID_MARKUP_VIEW, [&viewer](TOVHostEngine&) { return static_cast<void*>(&viewer); });
    EXPECT_EQ(engine->QueryObject(OBJID_MARKUP_VIEW), &viewer);
}

TEST_F(HostEngineTest, WebPicturesArriveThroughTheTransferPump)
{
    std::vector<uint16_t> pixels(4 * 2, 0xF800);
    // One pixel differs from the rest, so a picture that is flipped or read with the wrong row
    // length would show.
    pixels[0] = 0x07E0;
    // The URL's path below the host name is looked up in the store folder.
    Write("store/Images/Flags/3.ark", ImgFile(4, 2, TOVIMGFMT_RGB565, pixels));
    TOVTransfer* transfer = Query<TOVTransfer>(OBJID_TRANSFER);
    TOVCanvas* canvas = engine->GetCanvas();

    TOVWebPicture* pic = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
    pic->SetTransfer(transfer);
    // 0 means only that the request was taken; whether the file exists shows at the pump.
    EXPECT_EQ(pic->Load(u"http://game.example:80/Images/Flags/3.ark", canvas->GetPixelFormat(), 2), 0);
    EXPECT_EQ(pic->width, 0);  // nothing before the pump
    // Pump returns how many requests it answered.
    EXPECT_EQ(transfer->Pump(), 1);
    EXPECT_EQ(pic->width, 4);
    EXPECT_EQ(pic->height, 2);
    pic->Draw(canvas, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas->GetPixel(0, 0), 0x07E0);
    EXPECT_EQ(canvas->GetPixel(3, 1), 0xF800);

    // Scaled to the size it is shown at, in the asked format.
    pic->SetSize(32, 32);
    pic->Load(u"http://game.example:80/Images/Flags/3.ark", TOVIMGFMT_ARGB4444, 2);
    transfer->Pump();
    EXPECT_EQ(pic->width, 32);
    EXPECT_EQ(pic->height, 32);
    EXPECT_EQ(pic->pixelFormat, TOVIMGFMT_ARGB4444);
    // Row 31, column 31 comes from the red last pixel: 0xF800 turns into full alpha and full red,
    // 0xFF00.
    EXPECT_EQ(static_cast<const uint16_t*>(pic->Row(31))[31], 0xFF00);

    // A missing picture leaves it empty; so does a URL that climbs out of the store.
    const char16_t* refused[] = {u"http://game.example:80/Images/Flags/9.ark", u"http://game.example:80/../x.ark",
                                 u"http://game.example:80/Images\\..\\..\\x.ark",
                                 u"http://game.example:80/a/..?/Images/Flags/3.ark",
                                 u"http://game.example:80/", u"http://game.example", u"", u"not a url"};
    // The picture is 32 wide from the load before, so the first refusal must clear it rather than
    // leave the old pixels showing.
    for (const char16_t* url : refused) {
        pic->Load(url, 16, 2);
        transfer->Pump();
        EXPECT_EQ(pic->width, 0) << Narrow(url);
    }
    // A later load replaces one that has not arrived; a released picture gets no answer.
    pic->Load(u"http://game.example:80/none.ark", 16, 2);
    pic->Load(u"http://game.example:80/Images/Flags/3.ark", 16, 2);
    TOVWebPicture* gone = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
    gone->SetTransfer(transfer);
    gone->Load(u"http://game.example:80/Images/Flags/3.ark", 16, 2);
    gone->Release();
    // Three loads were made, but the first was replaced and the third withdrawn when its picture
    // was released, so one answer is left.
    EXPECT_EQ(transfer->Pump(), 1);
    // The size set further up still holds for later loads; the file itself is 4 wide.
    EXPECT_EQ(pic->width, 32);
    pic->Release();

    // Without a transfer service a picture cannot load.
    TOVWebPicture* alone = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
    EXPECT_EQ(alone->Load(u"http://game.example:80/Images/Flags/3.ark", 16, 2), -1);
    alone->Release();
    // Replaced, withdrawn and failed requests must not stay in the queue.
    EXPECT_EQ(engine->GetTransfer().GetPendingCount(), 0);
}

// Every 16-bit pixel of a picture in the other format, at its own size (converted in
// place) and at twice its width (through the scaling copy), against the per-pixel rules.
TEST_F(HostEngineTest, WebPicturesConvertEveryPixelAsThePlainRulesSay)
{
    // 65536 values fill the 256 x 256 file exactly, one pixel for each possible value.
    std::vector<uint16_t> every(65536);
    for (uint32_t v = 0; v < every.size(); ++v) every[v] = static_cast<uint16_t>(v);
    // Alpha is the top four bits, and below 8 the pixel becomes 0, which stands for transparent. A
    // visible pixel that converts to 0 gets 0x0020 instead: 0xF000, opaque black, would otherwise
    // vanish.
    auto to565 = [](uint16_t p) -> uint16_t {
        if ((p >> 12) < 8) return 0;
        uint16_t q = TOVArgb4444ToRgb565(p);
        return q ? q : 0x0020;
    };
    // In this direction 0 stays fully transparent, and any other value goes through the plain
    // conversion.
    auto to4444 = [](uint16_t p) -> uint16_t { return p ? TOVRgb565ToArgb4444(p) : 0; };
    struct Case {
        int32_t from, to;
        int width;  // shown at; the file is 256 x 256
    };
    const Case cases[] = {{TOVIMGFMT_ARGB4444, TOVIMGFMT_RGB565, 256},
                          {TOVIMGFMT_ARGB4444, TOVIMGFMT_RGB565, 512},
                          {TOVIMGFMT_RGB565, TOVIMGFMT_ARGB4444, 256},
                          {TOVIMGFMT_RGB565, TOVIMGFMT_ARGB4444, 512}};
    TOVTransfer* transfer = Query<TOVTransfer>(OBJID_TRANSFER);
    for (const Case& c : cases) {
        // Each case writes the same file name, so the third must not be answered with the picture
        // decoded for the first two.
        Write("store/every.ark", ImgFile(256, 256, static_cast<uint32_t>(c.from), every));
        TOVWebPicture* pic = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
        pic->SetTransfer(transfer);
        pic->SetSize(c.width, 256);
        pic->Load(u"http://h/every.ark", c.to, 2);
        transfer->Pump();
        ASSERT_EQ(pic->width, c.width);
        ASSERT_EQ(pic->pixelFormat, c.to);
        // Wrong pixels are counted instead of checked one by one; a broken conversion would
        // otherwise print up to 131072 failures.
        int wrong = 0;
        for (int y = 0; y < 256; ++y) {
            const uint16_t* row = static_cast<const uint16_t*>(pic->Row(y));
            for (int x = 0; x < c.width; ++x) {
                // Finds the source column by integer division: at width 512, columns 510 and 511
                // both give 255, so each source pixel appears twice. At 256 x stays as it is.
                const uint16_t p = every[static_cast<size_t>(y * 256 + x * 256 / c.width)];
                wrong += row[x] != (c.to == TOVIMGFMT_RGB565 ? to565(p) : to4444(p));
            }
        }
        EXPECT_EQ(wrong, 0) << c.from << " to " << c.to << " at " << c.width;
        pic->Release();
    }
}

// Pictures asking for one URL in one pump each get the whole answer; one cancelled
// by a new load before the pump gets only the new one's.
TEST_F(HostEngineTest, OnePumpAnswersEveryRequestOfTheSameUrl)
{
    std::vector<uint16_t> pixels(3 * 2, 0x001F);
    Write("store/a.ark", ImgFile(3, 2, TOVIMGFMT_RGB565, pixels));
    pixels.assign(5 * 1, 0x07E0);
    Write("store/b.ark", ImgFile(5, 1, TOVIMGFMT_RGB565, pixels));
    TOVTransfer* transfer = Query<TOVTransfer>(OBJID_TRANSFER);
    // The a URL comes before and after b, so requests for one URL are not neighbours in the queue.
    const char16_t* urls[] = {u"http://h/a.ark", u"http://h/b.ark", u"http://h/a.ark", u"http://h/a.ark"};
    std::vector<TOVWebPicture*> pics;
    for (const char16_t* url : urls) {
        pics.push_back(Query<TOVWebPicture>(OBJID_WEB_PICTURE));
        pics.back()->SetTransfer(transfer);
        pics.back()->Load(url, TOVIMGFMT_RGB565, 2);
    }
    // Replaces this picture's waiting request for a, so the pump has four to answer, not five.
    pics[3]->Load(u"http://h/b.ark", TOVIMGFMT_RGB565, 2);
    EXPECT_EQ(transfer->Pump(), 4);
    const int widths[] = {3, 5, 3, 5};
    for (size_t i = 0; i < pics.size(); ++i) {
        EXPECT_EQ(pics[i]->width, widths[i]) << i;
        // The colour is checked along with the width, so a size from one file cannot hide pixels
        // from the other.
        EXPECT_EQ(static_cast<const uint16_t*>(pics[i]->Row(0))[0], widths[i] == 3 ? 0x001F : 0x07E0) << i;
        pics[i]->Release();
    }
    EXPECT_EQ(engine->GetTransfer().GetPendingCount(), 0);
}

// A picture keeps the pixels it shows after the host's cache has forgotten them.
TEST_F(HostEngineTest, WebPicturesKeepTheirPixelsPastTheCache)
{
    TOVTransfer* transfer = Query<TOVTransfer>(OBJID_TRANSFER);
    auto load = [&](TOVWebPicture* pic, uint16_t v) {
        // The URL stays the same while the file's contents change, so each load must show the file
        // as it is at that time.
        Write("store/p.ark", ImgFile(2, 1, TOVIMGFMT_RGB565, {v, v}));
        pic->Load(u"http://h/p.ark", TOVIMGFMT_RGB565, 2);
        transfer->Pump();
    };
    TOVWebPicture* kept = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
    TOVWebPicture* other = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
    kept->SetTransfer(transfer);
    other->SetTransfer(transfer);
    load(kept, 0x1234);
    // One more distinct picture than the cache can hold, which pushes out the entry behind kept.
    for (uint16_t v = 1; v <= TOVHostPictureCache::CAPACITY + 1; ++v) load(other, v);
    ASSERT_EQ(kept->width, 2);
    // kept must own or share its pixels in a way that outlasts the cache entry; a bare pointer
    // into the cache would be stale here.
    EXPECT_EQ(static_cast<const uint16_t*>(kept->Row(0))[1], 0x1234);
    EXPECT_EQ(static_cast<const uint16_t*>(other->Row(0))[0], TOVHostPictureCache::CAPACITY + 1);
    kept->Release();
    other->Release();
}

TEST_F(HostEngineTest, TransferServesLocalFilesAndBrokenPictureBytesStayEmpty)
{
    WriteText("res/page.qtl", "<p>");
    // Begins like a picture file but stops after eight bytes.
    Write("store/bad.ark", Bytes{'T', 'I', 'M', 'G', 1, 0, 0, 0});
    TOVHostTransfer& transfer = engine->GetTransfer();
    // After the file prefix the rest is taken as a local path unchanged.
    EXPECT_EQ(Narrow(transfer.Resolve(Wide("file\\" + Path("res/page.qtl"))).GetBuffer()), Path("res/page.qtl"));
    // Host name and query are dropped and the rest is joined to the store folder. The backslash
    // can stay, as file access turns it into a slash.
    EXPECT_EQ(Narrow(transfer.Resolve(u"http://h/a/b.ark?x=1").GetBuffer()), Path("store") + "\\a/b.ark");

    struct Receiver : TOVTransferReceiver {
        void OnTransferDone(uint32_t t, int ok, const uint8_t* data, int length) override
        {
            tickets.push_back(t);
            // A dash marks a failure, which keeps it apart from an empty file's empty string.
            results.push_back(ok ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)) : "-");
        }
        std::vector<uint32_t> tickets;
        std::vector<std::string> results;
    } receiver;
    uint32_t t1 = transfer.Request(Wide("file\\" + Path("res/page.qtl")), &receiver);
    uint32_t t2 = transfer.Request(u"http://h/missing", &receiver);
    EXPECT_EQ(receiver.results.size(), 0u);  // never answered inside Request
    transfer.Pump();
    // Answers come in the order of the requests, each with the ticket that Request returned.
    EXPECT_EQ(receiver.tickets, (std::vector<uint32_t>{t1, t2}));
    // A missing file is answered too, with ok at 0, so a receiver is not left waiting.
    EXPECT_EQ(receiver.results, (std::vector<std::string>{"<p>", "-"}));

    TOVWebPicture* pic = Query<TOVWebPicture>(OBJID_WEB_PICTURE);
    pic->SetTransfer(&transfer);
    pic->Load(u"http://h/bad.ark", 16, 2);
    transfer.Pump();
    // The transfer itself succeeds here; it is the decoding that fails, and the picture stays
    // empty.
    EXPECT_EQ(pic->width, 0);
    pic->Release();
}

TEST_F(HostEngineTest, APumpOfMoreRequestsThanTheRecordKeepsAnswersEachWithItsOwnFile)
{
    // The record of requests drops its oldest entries; the waiting requests keep their URLs.
    const int count = static_cast<int>(TOV_KEPT_RECORDS) + 40;
    // Only every 37th file exists (0, 37, 74 and so on), holding its own number, so an answer
    // given to the wrong request cannot match.
    for (int i = 0; i < count; i += 37) WriteText("store/f" + std::to_string(i) + ".ark", std::to_string(i));
    struct Receiver : TOVTransferReceiver {
        void OnTransferDone(uint32_t, int ok, const uint8_t* data, int length) override
        {
            results.push_back(ok ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)) : "-");
        }
        std::vector<std::string> results;
    } receiver;
    TOVHostTransfer& transfer = engine->GetTransfer();
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
        // No pump in between: by the end the first 40 URLs have dropped out of the record while
        // their requests still wait.
        transfer.Request(Wide("http://h/f" + std::to_string(i) + ".ark"), &receiver);
        expected.push_back(i % 37 == 0 ? std::to_string(i) : "-");
    }
    transfer.Pump();
    // One pump answers the whole queue in order, including the requests no longer on record.
    EXPECT_EQ(receiver.results, expected);
}

TEST_F(HostEngineTest, RequestsMadeWhileAnsweringWaitForTheNextPumpAndTheRestAnswerRight)
{
    WriteText("store/a.ark", "A");
    WriteText("store/b.ark", "B");
    struct Receiver : TOVTransferReceiver {
        TOVHostTransfer* transfer = nullptr;
        int again = 0;  // requests this receiver makes from inside each answer
        void OnTransferDone(uint32_t, int ok, const uint8_t* data, int length) override
        {
            results.push_back(ok ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)) : "-");
            // Adds to the queue while Pump is walking it, which may move the storage that Pump
            // reads from.
            for (int i = 0; i < again; ++i) transfer->Request(u"http://h/b.ark", this);
            // Cleared after the first answer; otherwise the answers for b would ask again and the
            // queue would not run dry.
            again = 0;
        }
        std::vector<std::string> results;
    } first, second;
    TOVHostTransfer& transfer = engine->GetTransfer();
    first.transfer = second.transfer = &transfer;
    first.again = 200;  // enough units to move a block that held this Pump's URLs
    transfer.Request(u"http://h/a.ark", &first);
    // Asks for a, b and a behind the first request, so these are answered after the queue has
    // grown.
    for (int i = 0; i < 3; ++i) transfer.Request(i == 1 ? u"http://h/b.ark" : u"http://h/a.ark", &second);
    // Only the four that were waiting when the pump began are answered; the 200 new ones stay
    // pending.
    EXPECT_EQ(transfer.Pump(), 4);
    EXPECT_EQ(first.results, (std::vector<std::string>{"A"}));
    EXPECT_EQ(second.results, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(transfer.GetPendingCount(), 200);
    EXPECT_EQ(transfer.Pump(), 200);
    // One answer from the first pump and 200 from the second.
    EXPECT_EQ(first.results.size(), 201u);
    EXPECT_EQ(first.results.back(), "B");

    // Without the record the answers are the same and nothing is kept.
    const size_t recorded = transfer.GetRequests().size();
    transfer.KeepRequests(false);
    transfer.Request(u"http://h/a.ark", &second);
    EXPECT_EQ(transfer.Pump(), 1);
    EXPECT_EQ(second.results.back(), "A");
    // Switching the record off keeps the entries it had and adds none.
    EXPECT_EQ(transfer.GetRequests().size(), recorded);
}

TEST_F(HostEngineTest, ContactListIsKeptInTheSaveFolder)
{
    TOVContactList* contacts = Query<TOVContactList>(OBJID_CONTACT_LIST);
    TOVStrings ids;
    // GetContactIds returns the number of ids, so 0 here is an empty list and not an error code.
    EXPECT_EQ(contacts->GetContactIds(ids), 0);
    TRVContactRecord record;
    EXPECT_EQ(contacts->GetContact(u"7-12345", record), -1);
    EXPECT_EQ(contacts->AddContact(u"7-12345", u"N/A"), 0);
    EXPECT_EQ(contacts->AddContact(u"0-9", u"Bob"), 0);
    // An empty id is refused, and the file below shows no trace of it.
    EXPECT_EQ(contacts->AddContact(u"", u"x"), -1);
    // The file is already complete while the engine still runs, with the contacts in the order
    // they were added.
    EXPECT_EQ(Read("save/Contacts.ini"), "[Contacts]\n7-12345=N/A\n0-9=Bob\n");

    // A new host reads them back.
    engine.reset();
    engine = TOVHostEngine::Create(config);
    // The old pointer died with the first engine, so the list has to be queried again. The
    // unchanged config leads it to the same save folder.
    contacts = Query<TOVContactList>(OBJID_CONTACT_LIST);
    ASSERT_EQ(contacts->GetContactIds(ids), 2);
    // The order of adding survives the restart; the ids are not sorted, or 0-9 would come first.
    EXPECT_TRUE(ids[0] == u"7-12345");
    EXPECT_TRUE(ids[1] == u"0-9");
    ASSERT_EQ(contacts->GetContact(u"0-9", record), 0);
    EXPECT_TRUE(record.displayText == u"Bob");
    EXPECT_TRUE(record.id == u"0-9");
    // The record's string map keeps its 4 buckets after GetContact has filled the record.
    EXPECT_EQ(record.properties.GetHashSize(), 4);
}

}  // namespace
