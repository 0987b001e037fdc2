// The screen base's engine helpers, used by a probe screen against the UI library
// and a package compiled for the test.
#include <fstream>
#include <vector>

#include "appfixture.h"
#include "qevpnxengine.h"
#include "qevpnxobserver.h"
#include "qevucform.h"
#include "tovcanvas.h"
#include "trvscreen.h"
#include "uitestkit.h"

namespace {

// Form 1001 has index 0, which is what Open asks for, and its button 1002 shows text 1. The entry
// 1.2 is text 1 in language 2, so GetString(1) gives "Menu two" there and "Menu" in language 0.
const uitest::Sources SOURCES = {
    {"texts.txt", "1 \"Menu\"\n1.2 \"Menu two\"\n"},
    {"frames/root.txt",
     "form 1001 index=0 rect=0,0,240,300 bg=0xFFFFFF border=none\n"
     "  button 1002 rect=10,40,60,20 textid=1\n"},
};

// A screen that takes its engine steps through the helpers in the order the game's
// screens do; what it does beyond that, a test sets.
class UIScreen : public TRVScreen, public QEVPNXObserver {
public:
    // The canvas is set here so that a screen whose Init was not called can still run Render.
    UIScreen(TOVCanvas* c, const TOVString& package, int lang) : packagePath(package), language(lang) { canvas = c; }
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo*) override {}
    int Init(TOVEngine* host, TOVApp* o) override
    {
        owner = o;
        if (CreateUIEngine(host, 400, 2) != 0) return -1;
        // The load result is kept for the tests to check and does not make Init fail.
        loaded = LoadUIPackage(language, packagePath);
        AttachUIEngine(this);
        return 0;
    }
    void Render() override { RenderUI(); }
    int Update(int) override { return UpdateUI(); }
    int HandleMsg(uint32_t msg, uint32_t param) override { return RouteUIMsg(msg, param); }
    void Free() override
    {
        TRVScreen::Free();
        // Detaching works on the engine, so it has to come before ReleaseUIEngine.
        DetachUIObserver(this);
        ReleaseUIEngine();
    }
    int OnCommand(int commandId, int, int) override
    {
        commands.push_back(commandId);
        return 0;
    }
    // Null leaves the form to the engine: with no makeForm set, Open still gets one built from the
    // frame.
    QEVUCForm* CreateForm(QEVPNXFrame* frame) override { return makeForm ? makeForm(frame) : nullptr; }

    // Builds and shows the package's first form, as the game's openers do.
    QEVUCForm* Open()
    {
        QEVUCForm* form = GetUIEngine()->CreateNodeByFrame(GetUIEngine()->GetFrame(0), 0);
        form->ShowForm(0, 0);
        // Gives back the creator's reference. The shown form lives on in the engine, so the
        // returned pointer is borrowed and the caller must not release it.
        form->Release();
        return form;
    }

    using TRVScreen::DetachUIObserver;
    using TRVScreen::GetUIEngine;
    using TRVScreen::ReleaseUIEngine;

    TOVString packagePath;
    int language;
    // Stays at -2 until Init has tried the load; 0 means the package was loaded.
    int loaded = -2;
    std::vector<int> commands;
    std::function<QEVUCForm*(QEVPNXFrame*)> makeForm;
};

class ScreenUITest : public appfixture::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        const std::vector<uint8_t> bytes = uitest::Compile(SOURCES);
        ASSERT_FALSE(bytes.empty());
        Write("ui/Test.pnz", Bytes(bytes.begin(), bytes.end()));
    }
    // The caller must Release the screen, unless a hook in the test already does.
    UIScreen* Make(int language = 0)
    {
        auto* screen = new UIScreen(engine->GetCanvas(), Wide(Path("ui/Test.pnz")), language);
        EXPECT_EQ(screen->Init(engine.get(), nullptr), 0);
        return screen;
    }
    bool CanvasIs(uint16_t colour) const
    {
        TOVCanvas* c = engine->GetCanvas();
        const uint16_t* p = c->GetPixels();
        for (int i = 0; i < c->GetWidth() * c->GetHeight(); ++i)
            if (p[i] != colour) return false;
        return true;
    }

    VirtualClock clock;
};

}  // namespace

TEST_F(ScreenUITest, InitBindsTheEngineToHostCanvasObserverAndLanguage)
{
    for (auto [language, text] : {std::pair{0, u"Menu"}, std::pair{2, u"Menu two"}}) {
        SCOPED_TRACE(language);
        UIScreen* screen = Make(language);
        QEVPNXEngine* ui = screen->GetUIEngine();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(screen->loaded, 0);
        EXPECT_EQ(ui->GetHost(), engine.get());
        EXPECT_EQ(ui->GetMoveSpeed(), 400);
        EXPECT_EQ(ui->GetMenuDepth(), 2);
        EXPECT_EQ(ui->GetCanvas(), engine->GetCanvas());
        EXPECT_EQ(ui->GetObserver(), static_cast<QEVPNXObserver*>(screen));
        EXPECT_EQ(ui->GetLanguage(), language);
        EXPECT_EQ(std::u16string(ui->GetString(1).GetBuffer()), text);
        screen->Release();
    }
}

TEST_F(ScreenUITest, RenderDrawsTheFormsThenFades)
{
    UIScreen* screen = Make();
    screen->Open();
    screen->Render();
    TOVCanvas* c = engine->GetCanvas();
    // The point (200, 200) lies outside the button, which ends at x 70 and y 60, so it shows the
    // form's background: 0xFFFFFF is 0xFFFF in RGB565.
    EXPECT_EQ(c->GetPixels()[200 * c->GetWidth() + 200], 0xFFFF) << "the form fills the canvas in white";

    // At the start of a fade-in the level is 0: the finished frame is black.
    screen->StartFade(TRVFADE_IN, 1000);
    // No time passes after StartFade. Black everywhere also proves the order: fading before the
    // forms were drawn would leave the white form on the canvas.
    screen->Render();
    EXPECT_TRUE(CanvasIs(0x0000));
    screen->Release();
}

TEST_F(ScreenUITest, InputReachesTheFormsAndCommandsTheScreen)
{
    UIScreen* screen = Make();
    screen->Open();  // the button takes the first focus
    EXPECT_EQ(screen->HandleMsg(UIMSG_KEYDOWN, UIKEY_SELECT), 1);
    EXPECT_EQ(screen->commands, std::vector<int>{1002});
    screen->Release();

    // A screen without an engine takes nothing and draws only its fade.
    UIScreen bare(engine->GetCanvas(), TOVString(), 0);
    EXPECT_EQ(bare.HandleMsg(UIMSG_KEYDOWN, UIKEY_SELECT), 0);
    EXPECT_EQ(bare.Update(0), 0);
    bare.Render();
}

TEST_F(ScreenUITest, AFormReleasingTheScreenFromUpdateIsSafe)
{
    UIScreen* screen = Make();
    screen->makeForm = [&](QEVPNXFrame* frame) {
        auto* form = new uitest::HookForm(screen->GetUIEngine(), frame);
        form->onUpdate = [screen](uitest::HookForm*) {
            // This deletes the screen and gives up its engine while that engine's update is still
            // running further up the stack.
            screen->Release();  // the owner lets the screen go in mid-update
            return true;
        };
        return form;
    };
    screen->Open();
    screen->Update(0);  // ASan: the engine outlives the call, the screen is not touched
    // Zero shows that the forms went too once the call was over. No Release follows, as the hook
    // has already deleted the screen.
    EXPECT_EQ(uitest::HookForm::alive, 0);
}

TEST_F(ScreenUITest, ReleaseClearsTheObserverBeforeTheForms)
{
    UIScreen* screen = Make();
    // Starts as the screen itself, so the null found at the end must have been stored by onFree.
    QEVPNXObserver* seen = screen;
    QEVPNXEngine* engineSeen = nullptr;
    screen->makeForm = [&](QEVPNXFrame* frame) {
        auto* form = new uitest::HookForm(screen->GetUIEngine(), frame);
        QEVPNXEngine* ui = screen->GetUIEngine();
        // ui is copied because it is a local of makeForm, gone by the time the form is freed. The
        // names taken by reference are locals of the test and outlive the form.
        form->onFree = [&, ui] {
            seen = ui->GetObserver();
            engineSeen = screen->GetUIEngine();
        };
        return form;
    };
    screen->Open();

    // Someone else's observer stays; the screen's own goes.
    uitest::Recorder other;
    screen->GetUIEngine()->SetObserver(&other);
    // Detaching clears the observer just when it is the one passed in, so a screen cannot remove
    // another's. The second call below tries the reverse pairing.
    screen->DetachUIObserver(screen);
    EXPECT_EQ(screen->GetUIEngine()->GetObserver(), &other);
    screen->GetUIEngine()->SetObserver(screen);
    screen->DetachUIObserver(&other);
    EXPECT_EQ(screen->GetUIEngine()->GetObserver(), static_cast<QEVPNXObserver*>(screen));

    screen->ReleaseUIEngine();
    EXPECT_EQ(seen, nullptr) << "a form freed with the engine reports to nobody";
    EXPECT_EQ(engineSeen, nullptr) << "the screen has no engine while its forms go";
    EXPECT_EQ(screen->GetUIEngine(), nullptr);
    EXPECT_EQ(uitest::HookForm::alive, 0);
    screen->Release();
}
