#include "trvlogoui.h"

#include <new>

#include "tovcanvas.h"
#include "tovengine.h"
#include "tovosutil.h"
#include "tovrawimage.h"
#include "trvgamedata.h"
#include "trvlobbyui.h"

TRVLogoUI* TRVLogoUI::Create(TRVGameData* gameData) { return new (std::nothrow) TRVLogoUI(gameData); }

int TRVLogoUI::Init(TOVEngine* engine, TOVApp* ownerApp)
{
    owner = ownerApp;
    canvas = engine ? engine->GetCanvas() : nullptr;
    if (canvas) screenRect = TOVRect(0, 0, canvas->GetWidth() - 1, canvas->GetHeight() - 1);
    image = TOVRawImage::Create();
    if (image && gameData) image->LoadFmFile(gameData->host.resourceDir + u"BG_LogoUI.IMG");
    // The lobby logs in while the logo shows; it reports to the logo's owner.
    lobby = TRVLobbyUI::Create(gameData);
    if (lobby) lobby->Init(engine, ownerApp);
    StartFade(TRVFADE_IN, FADE_IN_MS);
    state = 1;
    return 0;
}

void TRVLogoUI::Render()
{
    if (image && canvas) image->Draw(canvas, 0, 0, 0, nullptr);
    ApplyFade();
}

int TRVLogoUI::Update(int tick)
{
    AddRef();  // the owner may release the logo from inside this call
    int faded = UpdateFade();
    if (state == 1) {
        if (faded) {
            state = 2;
            holdStart = TOVOSUtil::GetTimer();
        }
    } else if (state == 2) {
        if (static_cast<int64_t>(TOVOSUtil::GetTimer()) - holdStart > HOLD_MS) {
            state = 4;
            exitCode = EXIT_LEAVE;
            StartFade(TRVFADE_OUT, FADE_OUT_MS);
        } else if (lobby) {
            lobby->Update(tick);
        }
    } else if (state == 4 && faded) {
        state = 5;
        if (owner) owner->HandleMsg(UIMSG_SCREEN_DONE, static_cast<uint32_t>(exitCode));
    }
    Release();
    return 0;
}

TRVLobbyUI* TRVLogoUI::TakeLobby()
{
    TRVLobbyUI* taken = lobby;
    lobby = nullptr;
    return taken;
}

void TRVLogoUI::Free()
{
    TRVScreen::Free();
    if (image) image->Release();
    image = nullptr;
    // A logo released before the application took its lobby over (a teardown during
    // the logo) releases it, so nothing is left behind.
    if (TRVLobbyUI* held = TakeLobby()) held->Release();
}
