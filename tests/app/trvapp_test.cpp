// The application object: start-up, the information record, input rewriting,
// screen results, the end of the module and teardown.
#include "appfixture.h"
#include "tovaudiodevice.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovinifile.h"
#include "tovtransferreceiver.h"
#include "tarvelo.h"
#include "trvapp.h"
#include "trvloadingui.h"
#include "trvlobbyui.h"
#include "trvpopup.h"

namespace {

using appfixture::ProbeScreen;

// An engine that has nothing: no canvas, no audio, no host objects.
class EmptyEngine : public TOVEngine {
public:
    TOVCanvas* GetCanvas() override { return nullptr; }
    TOVString GetResourceDir() override { return TOVString(); }
    TOVString GetSystemIniPath() override { return TOVString(); }
    TOVString GetHostString() override { return TOVString(); }
    TOVAudioDevice* GetAudioDevice() override { return nullptr; }
    // The launch block, hub, plug-in manager, transfer service and contact list are all asked for
    // through this call, so one null takes them all away.
    void* QueryObject(const TOVId&) override { return nullptr; }
};

class Receiver : public TOVTransferReceiver {
public:
    // Counts an answer whatever its status, so a failed transfer counts as well.
    void OnTransferDone(uint32_t, int, const uint8_t*, int) override { ++answers; }
    int answers = 0;
};

class AppTest : public appfixture::HostTest {
protected:
    void TearDown() override
    {
        // Goes before the base teardown, because StartApp hands the application the fixture's
        // engine. A test that releases the application itself must set app to null, or it would be
        // released twice.
        if (app) app->Release();
        HostTest::TearDown();
    }
    // Called by each test rather than from SetUp, since Init reads the launch block and the ini
    // files: whatever a test wants read at start-up has to be in place before this call.
    void StartApp()
    {
        app = static_cast<TRVApp*>(CreateTOVApp());
        ASSERT_NE(app, nullptr);
        ASSERT_EQ(app->Init(engine.get(), nullptr), 0);
    }
    // A probe as the current screen under id.
    ProbeScreen* Install(int id, ProbeScreen::Record* record)
    {
        auto* screen = new ProbeScreen(record);
        // The application becomes the probe's owner, which is how an onUpdate callback reaches
        // HandleMsg from inside the screen's own Update.
        screen->Init(engine.get(), app);
        // The application's reference keeps the probe alive from here on. The returned pointer is
        // only borrowed and dangles once the application switches screens or is released.
        app->InstallScreenForTest(id, screen);
        return screen;
    }
    TRVApp* app = nullptr;
};

}  // namespace

TEST_F(AppTest, ReleaseRightAfterCreationIsSafe)
{
    TOVApp* fresh = CreateTOVApp();
    ASSERT_NE(fresh, nullptr);
    auto* probe = static_cast<TRVApp*>(fresh);
    EXPECT_EQ(probe->GetScreenId(), SCREEN_NONE);
    EXPECT_EQ(probe->GetScreen(), nullptr);
    EXPECT_EQ(probe->GetGameData().hub, nullptr);
    EXPECT_EQ(probe->GetGameData().resources.popup, nullptr);
    EXPECT_EQ(fresh->Update(0), 0);  // no screen before Init: nothing happens
    EXPECT_EQ(fresh->HandleMsg(UIMSG_KEYDOWN, UIKEY_SELECT), 0);
    // With no screen current, even a result that would end the module from the lobby is ignored,
    // so IsQuitting stays 0.
    EXPECT_EQ(fresh->HandleMsg(UIMSG_SCREEN_DONE, EXIT_LEAVE), 0);
    EXPECT_EQ(probe->IsQuitting(), 0);
    fresh->Render();
    fresh->Notify();
    EXPECT_EQ(fresh->Release(), 0);
}

TEST_F(AppTest, InfoRecordKeepsTheHostsMiddleValues)
{
    StartApp();
    TOVAppInfo info;
    // Marker values: GetInfo fills the fields around these two and must leave both as the host set
    // them.
    info.value1 = 11;
    info.value2 = 22;
    app->GetInfo(&info);
    EXPECT_EQ(std::u16string(info.name.GetBuffer()), u"????");
    EXPECT_EQ(std::u16string(info.vendor.GetBuffer()), u"????");
    EXPECT_EQ(info.value0, 1280);
    EXPECT_EQ(info.value1, 11);
    EXPECT_EQ(info.value2, 22);
    EXPECT_EQ(info.width, 240);
    EXPECT_EQ(info.height, 300);
    // A null record is accepted and ignored.
    app->GetInfo(nullptr);
}

TEST_F(AppTest, StartUpReadsTheHostAndPreparesTheSharedData)
{
    bool hubFreed = false;
    auto* hub = new appfixture::RecordingHub();
    hub->freed = &hubFreed;
    const uint32_t handle = engine->AddHub(hub);
    // The engine holds its own reference since AddHub, so the test's can go; the pointer stays
    // usable as long as the engine keeps the hub.
    hub->Release();
    const TOVString url(u"http://play.example:80");
    engine->SetLaunch(handle, TOVId(5, 6), u"Ana", &url);
    WriteText("res/Game.ini", "[StdInfo]\nVersion=70000\n");
    WriteText(SAVE_FILE, "[TRV]\nLanguage=3\nSoundVol=9\n");
    StartApp();

    TRVGameData& data = app->GetGameData();
    EXPECT_EQ(data.host.engine, engine.get());
    EXPECT_EQ(data.host.canvas, engine->GetCanvas());
    EXPECT_EQ(app->canvas, engine->GetCanvas());
    // The rectangle's edges are inclusive: 240 by 300 pixels end at column 239 and row 299.
    EXPECT_EQ(app->screenRect.right, 239);
    EXPECT_EQ(app->screenRect.bottom, 299);
    EXPECT_EQ(std::u16string(data.host.resourceDir.GetBuffer()), std::u16string(engine->GetResourceDir().GetBuffer()));
    EXPECT_EQ(std::u16string(data.host.saveDir.GetBuffer()), std::u16string(Wide(Path("save")).GetBuffer()));
    EXPECT_EQ(data.settings.version, 70000);
    EXPECT_EQ(data.settings.language, 3);
    EXPECT_EQ(data.settings.volume, 9);
    EXPECT_EQ(data.hub, hub);
    // One reference is the engine's, the other was taken by the application during Init.
    EXPECT_EQ(hub->GetRefCount(), 2);
    EXPECT_EQ(data.identity.ownId, TOVId(5, 6));
    EXPECT_EQ(std::u16string(data.identity.nickname.GetBuffer()), u"Ana");
    EXPECT_EQ(std::u16string(data.identity.serverUrl.GetBuffer()), u"http://play.example:80");
    EXPECT_NE(data.host.pluginManager, nullptr);
    EXPECT_NE(data.host.plugin, nullptr);
    ASSERT_EQ(engine->GetPlugins().GetRequests().size(), 1u);
    EXPECT_EQ(std::u16string(engine->GetPlugins().GetRequests()[0].GetBuffer()), u"QEVRoluPlugIn");
    EXPECT_EQ(data.host.transfer, &engine->GetTransfer());
    EXPECT_EQ(data.host.contactList, &engine->GetContacts());
    EXPECT_EQ(engine->GetHostAudio()->GetActivations(), 1);
    ASSERT_NE(data.resources.popup, nullptr);
    EXPECT_EQ(data.resources.popup->GetLeftLevel(), 5);
    EXPECT_EQ(data.resources.popup->GetRightLevel(), 5);

    // The host objects, in the order they are asked for; the logo's lobby asks for its own after them.
    const std::vector<TOVId> wanted = {TOVId(0x21, 0xD), OBJID_LAUNCH, TOVId(handle, OBJID_HUB_CLASS.word1),
                                       OBJID_PLUGIN_MANAGER, OBJID_TRANSFER, OBJID_CONTACT_LIST};
    // Only the first six queries are compared, as later ones belong to the lobby. The size is
    // checked before the cut because resize would pad a shorter list with default ids.
    std::vector<TOVId> queries(engine->GetQueries().begin(), engine->GetQueries().end());
    ASSERT_GE(queries.size(), wanted.size());
    queries.resize(wanted.size());
    EXPECT_EQ(queries, wanted);

    // Teardown closes the hub and gives back its one reference.
    app->Release();
    app = nullptr;
    // Close has to be the last call the hub sees, made while the application still holds its
    // reference. The engine's reference then remains, so the hub is not freed.
    EXPECT_EQ(hub->calls.back(), "Close");
    EXPECT_EQ(hub->GetRefCount(), 1);
    EXPECT_FALSE(hubFreed);
}

TEST_F(AppTest, StartUpWithoutLaunchBlockOrAudio)
{
    config.audio = false;
    // The engine is started again so that it takes up the changed config.
    StartEngine();
    StartApp();
    TRVGameData& data = app->GetGameData();
    EXPECT_EQ(data.hub, nullptr);
    // Without a launch block the identity keeps its defaults: a zero id, an empty nickname and the
    // built-in server address.
    EXPECT_EQ(data.identity.ownId, TOVId(0, 0));
    EXPECT_EQ(data.identity.nickname.GetLength(), 0);
    EXPECT_EQ(std::u16string(data.identity.serverUrl.GetBuffer()), TRVGameData::DEFAULT_SERVER_URL);
}

TEST_F(AppTest, StartUpOnAnEngineWithoutCanvasOrServices)
{
    EmptyEngine bare;
    app = static_cast<TRVApp*>(CreateTOVApp());
    ASSERT_NE(app, nullptr);
    // Missing services do not fail Init; what depends on them stays null.
    EXPECT_EQ(app->Init(&bare, nullptr), 0);
    EXPECT_EQ(app->canvas, nullptr);
    EXPECT_EQ(app->GetGameData().resources.popup, nullptr);
    EXPECT_EQ(app->GetGameData().host.transfer, nullptr);
    // A null engine is the case that does fail. The application stays usable after it, as the
    // frame below shows.
    EXPECT_EQ(app->Init(nullptr, nullptr), -1);
    ProbeScreen::Record record;
    Install(SCREEN_LOBBY, &record);
    EXPECT_EQ(app->Update(0), 0);  // no transfer service to pump
    EXPECT_EQ(record.updates, 1);
}

TEST_F(AppTest, RawEscapeBecomesTheBackKey)
{
    StartApp();
    ProbeScreen::Record record;
    ProbeScreen* screen = Install(SCREEN_LOBBY, &record);
    // An arbitrary value that shows HandleMsg returns the screen's own answer unchanged.
    screen->reply = 77;
    // Each row gives what the host sends and what the screen must receive. The rewrite changes
    // both message and parameter, and only for raw 0x1B: raw 0x7F passes as it is, and so does
    // 0x1B in a message that is already UIMSG_KEYDOWN.
    struct Case {
        uint32_t msg, param, deliveredMsg, deliveredParam;
    } cases[] = {
        {UIMSG_RAWKEYDOWN, 0x1B, UIMSG_KEYDOWN, UIKEY_BACK}, {UIMSG_RAWKEYUP, 0x1B, UIMSG_KEYUP, UIKEY_BACK},
        {UIMSG_RAWKEYDOWN, 0x7F, UIMSG_RAWKEYDOWN, 0x7F},    {UIMSG_RAWKEYUP, 0x7F, UIMSG_RAWKEYUP, 0x7F},
        {UIMSG_RAWKEYDOWN, 0x2A, UIMSG_RAWKEYDOWN, 0x2A},    {UIMSG_RAWKEYDOWN, 0x30, UIMSG_RAWKEYDOWN, 0x30},
        {UIMSG_KEYDOWN, 0x1B, UIMSG_KEYDOWN, 0x1B},          {UIMSG_PENDOWN, 0x00100020, UIMSG_PENDOWN, 0x00100020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.msg << " " << c.param);
        record.messages.clear();
        EXPECT_EQ(app->HandleMsg(c.msg, c.param), 77);
        ASSERT_EQ(record.messages.size(), 1u);
        EXPECT_EQ(record.messages[0].first, c.deliveredMsg);
        EXPECT_EQ(record.messages[0].second, c.deliveredParam);
    }
}

TEST_F(AppTest, ScreenResultsByScreenAndExitCode)
{
    // KEPT leaves the screen current, RELEASED frees it and moves the id on, and QUIT keeps the
    // screen but saves the settings and ends the module.
    enum Outcome { KEPT, RELEASED, QUIT };
    struct Case {
        int screen;
        uint32_t code;
        Outcome outcome;
        int screenIdAfter;
    } cases[] = {
        {SCREEN_LOGO, EXIT_LEAVE, RELEASED, SCREEN_LOBBY},   {SCREEN_LOGO, EXIT_PLAY, KEPT, SCREEN_LOGO},
        {SCREEN_LOGO, EXIT_QUIT, KEPT, SCREEN_LOGO},         {SCREEN_LOBBY, EXIT_PLAY, RELEASED, SCREEN_LOADING},
        {SCREEN_LOBBY, EXIT_LEAVE, QUIT, SCREEN_LOBBY},      {SCREEN_LOBBY, EXIT_QUIT, KEPT, SCREEN_LOBBY},
        {SCREEN_LOADING, EXIT_PLAY, RELEASED, SCREEN_PLAY},  {SCREEN_LOADING, 0, RELEASED, SCREEN_PLAY},
        {SCREEN_LOADING, 99, RELEASED, SCREEN_PLAY},         {SCREEN_LOADING, EXIT_LEAVE, RELEASED, SCREEN_LOBBY},
        {SCREEN_LOADING, EXIT_QUIT, QUIT, SCREEN_LOADING},   {SCREEN_PLAY, EXIT_PLAY, KEPT, SCREEN_PLAY},
        {SCREEN_PLAY, EXIT_LEAVE, RELEASED, SCREEN_LOBBY},   {SCREEN_PLAY, EXIT_QUIT, QUIT, SCREEN_PLAY},
        {SCREEN_NONE, EXIT_LEAVE, KEPT, SCREEN_NONE},        {SCREEN_NONE, EXIT_PLAY, KEPT, SCREEN_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " code " << c.code);
        // A QUIT row leaves a save file behind, which would make the existence check fail in the
        // next row that must not save.
        std::filesystem::remove_all(Path("save/K47Tarvelo"));
        StartApp();
        ProbeScreen::Record record;
        ProbeScreen* screen = Install(c.screen, &record);
        EXPECT_EQ(app->HandleMsg(UIMSG_SCREEN_DONE, c.code), 0);
        EXPECT_TRUE(record.messages.empty());  // never passed on to a screen
        EXPECT_EQ(record.freed, c.outcome == RELEASED);
        // What follows depends on both screens. Play from the lobby creates a loading screen, and
        // leaving the loading or play screen creates a new lobby. From the logo to the lobby, and
        // from loading to play, the id moves on while no screen is current, because a probe stands
        // in for the real one.
        if (c.outcome != RELEASED)
            EXPECT_EQ(app->GetScreen(), screen);
        else if (c.screenIdAfter == SCREEN_LOADING)
            EXPECT_NE(dynamic_cast<TRVLoadingUI*>(app->GetScreen()), nullptr);
        else if (c.screenIdAfter == SCREEN_LOBBY && c.screen != SCREEN_LOGO)
            EXPECT_NE(dynamic_cast<TRVLobbyUI*>(app->GetScreen()), nullptr);  // a fresh lobby
        else
            EXPECT_EQ(app->GetScreen(), nullptr);
        EXPECT_EQ(app->GetScreenId(), c.screenIdAfter);
        EXPECT_EQ(app->IsQuitting(), c.outcome == QUIT ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(Path(SAVE_FILE)), c.outcome == QUIT);
        // Each row needs its own application, as quitting cannot be undone. The release also frees
        // the probe in rows where the screen was kept, so freed must be set in every case by now.
        app->Release();
        app = nullptr;
        EXPECT_TRUE(record.freed);
    }
}

TEST_F(AppTest, EndingSavesOnceAndAsksTheHostToClose)
{
    StartApp();
    ProbeScreen::Record record;
    ProbeScreen* screen = Install(SCREEN_LOBBY, &record);
    app->GetGameData().settings.volume = 4;
    screen->onUpdate = [](ProbeScreen& s) { s.owner->HandleMsg(UIMSG_SCREEN_DONE, EXIT_LEAVE); };
    EXPECT_EQ(app->Update(0), 0);  // the call in which the lobby ended the module
    EXPECT_EQ(record.updates, 1);
    // The end shows one frame late: the Update in which the lobby finished still returned 0, and
    // from the next one on the message id is returned in place of 0. The cast is needed because
    // Update returns int while message ids are unsigned.
    EXPECT_EQ(static_cast<uint32_t>(app->Update(1)), UIMSG_SCREEN_DONE);
    EXPECT_EQ(record.updates, 1);
    ASSERT_TRUE(std::filesystem::exists(Path(SAVE_FILE)));

    // Later results change nothing: the settings were saved once.
    app->GetGameData().settings.volume = 8;
    app->HandleMsg(UIMSG_SCREEN_DONE, EXIT_LEAVE);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<uint32_t>(app->Update(i)), UIMSG_SCREEN_DONE);
    EXPECT_EQ(record.updates, 1);  // no screen runs any more
    // The ended screen is no longer run but stays current until the application is released.
    EXPECT_EQ(app->GetScreen(), screen);
    // Read back from disk into a separate object: 4 proves that the later 8 was never written.
    // LoadConfig adds the folder and file name below saveDir itself.
    TRVGameData reread;
    reread.host.saveDir = Wide(Path("save"));
    reread.LoadConfig();
    EXPECT_EQ(reread.settings.volume, 4);
}

TEST_F(AppTest, FrameRunsTheScreenCopiesItsStateAndPumpsTransfers)
{
    StartApp();
    ProbeScreen::Record record;
    ProbeScreen* screen = Install(SCREEN_PLAY, &record);
    // Values unlike the application's own, so that finding them there after Update proves the
    // copy.
    screen->screenRect = TOVRect(1, 2, 3, 4);
    screen->flag = 9;
    Receiver receiver;
    engine->GetTransfer().Request(u"http://play.example:80/none.img", &receiver);
    // One call does all three steps: it runs the screen, copies its rectangle and flag, then lets
    // the transfer service deliver the answer to the request made above.
    EXPECT_EQ(app->Update(17), 0);
    EXPECT_EQ(record.updates, 1);
    EXPECT_EQ(app->screenRect.left, 1);
    EXPECT_EQ(app->screenRect.bottom, 4);
    EXPECT_EQ(app->flag, 9);
    EXPECT_EQ(receiver.answers, 1);
    app->Render();
    app->Notify();
    EXPECT_EQ(record.renders, 1);
    EXPECT_EQ(record.notifies, 1);
}

TEST_F(AppTest, ScreenThatSwitchesFromItsOwnUpdateLivesUntilItReturns)
{
    StartApp();
    ProbeScreen::Record record;
    ProbeScreen* screen = Install(SCREEN_LOGO, &record);
    // Would show up in the application's rectangle if the state were copied from the replaced
    // screen.
    screen->screenRect = TOVRect(1, 1, 1, 1);
    // The probe holds no reference to itself: the application's keeps it alive,
    // and it touches itself after the switch.
    screen->onUpdate = [](ProbeScreen& s) { s.owner->HandleMsg(UIMSG_SCREEN_DONE, EXIT_LEAVE); };
    EXPECT_EQ(app->Update(0), 0);
    EXPECT_TRUE(record.freed);
    // The probe took the place of the logo, so there is no prepared lobby to hand over and the
    // lobby id stands without a screen.
    EXPECT_EQ(app->GetScreen(), nullptr);
    EXPECT_EQ(app->GetScreenId(), SCREEN_LOBBY);
    EXPECT_EQ(app->screenRect.right, 239);  // no screen afterwards: nothing copied
}

TEST_F(AppTest, TeardownReleasesScreenHubAndResources)
{
    auto* hub = new appfixture::RecordingHub();
    engine->SetLaunch(engine->AddHub(hub), TOVId(1, 2), u"Bo", nullptr);
    hub->Release();  // the engine keeps one reference, the application takes another
    Write("res/1.BFT", appfixture::DigitFont(4, 5, u""));
    StartApp();
    TRVGameData& data = app->GetGameData();
    // Resources, list entries and the status panel are created so that teardown has something of
    // each kind to give back.
    data.LoadResources();
    data.identity.blockList.Add(2);
    data.identity.blockedByList.Add(1);
    data.ShowStatusPanel();
    ProbeScreen::Record record;
    Install(SCREEN_LOBBY, &record);
    // The canvas is left with one of the loaded fonts selected, so teardown also runs while a font
    // is in use.
    app->canvas->SetFont(data.resources.fonts[2]);

    // Everything the application holds is given back here; the sanitizer build
    // reports anything left over or released twice.
    app->Release();
    app = nullptr;
    EXPECT_TRUE(record.freed);
    EXPECT_EQ(hub->calls.back(), "Close");
    // Only the engine's reference is left.
    EXPECT_EQ(hub->GetRefCount(), 1);
}
