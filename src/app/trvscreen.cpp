#include "trvscreen.h"

#include "qevpnxengine.h"
#include "tovcanvas.h"
#include "tovpixel.h"

TRVScreen::~TRVScreen() { ReleaseUIEngine(); }

int TRVScreen::CreateUIEngine(TOVEngine* host, int moveSpeed, int menuDepth)
{
    ReleaseUIEngine();
    uiEngine = QEVPNXEngine::Create();
    if (!uiEngine) return -1;
    return uiEngine->ResetEngine(host, moveSpeed, menuDepth);
}

int TRVScreen::LoadUIPackage(int language, const TOVString& path)
{
    if (!uiEngine) return -1;
    uiEngine->SetLanguage(language);
    return uiEngine->LoadPackage(path);
}

void TRVScreen::AttachUIEngine(QEVPNXObserver* observer)
{
    if (!uiEngine) return;
    uiEngine->SetCanvas(canvas);
    uiEngine->SetObserver(observer);
}

void TRVScreen::RenderUI()
{
    if (uiEngine) uiEngine->Render();
    ApplyFade();
}

int TRVScreen::UpdateUI() { return uiEngine ? uiEngine->Update() : 0; }

int TRVScreen::RouteUIMsg(uint32_t msg, uint32_t param) { return uiEngine ? uiEngine->HandleMsg(msg, param, 0) : 0; }

void TRVScreen::DetachUIObserver(QEVPNXObserver* observer)
{
    if (uiEngine && observer && uiEngine->GetObserver() == observer) uiEngine->SetObserver(nullptr);
}

void TRVScreen::ReleaseUIEngine()
{
    QEVPNXEngine* engine = uiEngine;
    if (!engine) return;
    uiEngine = nullptr;
    engine->SetObserver(nullptr);
    engine->Release();
}

int TRVScreen::StartFade(int mode, int ms)
{
    fadeMode = mode;
    fadeTimer.Set(ms > 0 ? ms : 1);
    fadeLevel = mode == TRVFADE_IN ? 0 : FULL_LEVEL;
    fadedOut = 0;
    return 0;
}

int TRVScreen::UpdateFade()
{
    // Elapsed time is a 64-bit difference capped at the duration, so the progress
    // stays within 0..256 however long the screen waited.
    int64_t progress = fadeTimer.Elapsed() * FULL_LEVEL / fadeTimer.duration;
    switch (fadeMode) {
    case TRVFADE_IN:
        fadeLevel = static_cast<int32_t>(progress);
        if (fadeLevel >= FULL_LEVEL) {
            fadeMode = TRVFADE_DONE;
            fadedOut = 0;
        }
        return 0;
    case TRVFADE_OUT:
        fadeLevel = FULL_LEVEL - static_cast<int32_t>(progress);
        if (fadeLevel <= 0) {
            fadeMode = TRVFADE_DONE;
            fadedOut = 1;
        }
        return 0;
    case TRVFADE_DONE:
        fadeMode = TRVFADE_NONE;
        return 1;
    default:
        return 0;
    }
}

namespace {

// One pixel with k = level << 8: each channel, kept in its own bits, times the level
// shifted right by 8. The product of a channel in place with k, taken >> 16, is that
// value with the channel's low bits below it, which the mask drops.
inline uint16_t FadePixel(uint16_t p, uint16_t k)
{
    uint16_t r = TOVMulHigh16(p & 0xF800, k) & 0xF800;
    uint16_t g = TOVMulHigh16(p & 0x07E0, k) & 0x07E0;
    uint16_t b = TOVMulHigh16(p & 0x001F, k);
    return static_cast<uint16_t>(r | g | b);
}

template <int N>
void FadeBlock(uint16_t* __restrict pixels, uint16_t k)
{
    for (int j = 0; j < N; ++j) pixels[j] = FadePixel(pixels[j], k);
}

}  // namespace

// Plain code in blocks of a fixed length, which the compiler turns into vector code
// without a scalar remainder; the tail after the last block goes pixel by pixel.
void TRVScreen::FadePixels(uint16_t* pixels, int n, int level)
{
    if (level >= FULL_LEVEL) return;  // every pixel stays as it is
    const uint16_t k = static_cast<uint16_t>((level > 0 ? level : 0) << 8);
    TOVPixelBlocks(
        n, [&]<int N>(int i) { FadeBlock<N>(pixels + i, k); }, [&](int i) { pixels[i] = FadePixel(pixels[i], k); });
}

int TRVScreen::ApplyFade()
{
    if (!canvas) return 0;
    if (fadeMode != TRVFADE_NONE)
        FadePixels(canvas->GetPixels(), canvas->GetWidth() * canvas->GetHeight(), fadeLevel);
    if (fadedOut) canvas->Clear();
    return 0;
}
