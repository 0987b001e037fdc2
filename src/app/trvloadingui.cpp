/*
 * Shows a background, caption and progress bar while the play screen loads behind them. Init
 * creates that screen but leaves its loading to Update, which calls the play screen's Init once
 * per tick until it returns 0 and from then on its Update. The progress value links the parts:
 * Update raises it, DrawBar turns it into pixels, and TakePlayScreen sets it to full. Without a
 * timely hand-over, a short fade out ends in one message to the owner.
 */
#include "trvloadingui.h"

#include <new>

#include "tovcanvas.h"
#include "tovengine.h"
#include "tovhold.h"
#include "tovimgmanager.h"
#include "tovosutil.h"
#include "tovrawimage.h"
#include "trvgamedata.h"
#include "trvplayui.h"

namespace {

inline constexpr int FADE_IN_MS = 1000;
inline constexpr int FADE_OUT_MS = 10;

// States.
inline constexpr int32_t STATE_FADING_IN = 1;
inline constexpr int32_t STATE_LOADING = 2;
inline constexpr int32_t STATE_FADING_OUT = 4;
inline constexpr int32_t STATE_REPORTED = 5;

// Progress: each step adds STEP up to CAP; the last step's 0 sets LOADED.
inline constexpr int32_t PROGRESS_STEP = 11;
inline constexpr int32_t PROGRESS_CAP = 88;
inline constexpr int32_t PROGRESS_LOADED = 90;
inline constexpr int32_t PROGRESS_FULL = 100;

// Pictures of "LoadingPic.RPK".
inline constexpr int PIC_BAR_LEFT = 3;
inline constexpr int PIC_BAR_BODY = 4;
inline constexpr int PIC_BAR_RIGHT = 5;
inline constexpr int PIC_CAPTION = 6;     // English and every other language
inline constexpr int PIC_CAPTION_2 = 7;   // language 2
inline constexpr int PIC_CAPTION_3 = 8;   // language 3

// A missing picture draws nothing and counts as 0 wide in WidthOf, so a failed load only leaves
// gaps in the frame.
void DrawAt(TOVImage* image, TOVCanvas* canvas, int x, int y)
{
    if (image) image->Draw(canvas, x, y, 0, nullptr);
}

int WidthOf(const TOVImage* image) { return image ? image->width : 0; }

}  // namespace

TRVLoadingUI* TRVLoadingUI::Create(TRVGameData* data) { return new (std::nothrow) TRVLoadingUI(data); }

// data must not be null: it is dereferenced here, in Init and in Render.
TRVLoadingUI::TRVLoadingUI(TRVGameData* data) : gameData(data) { gameData->handOff.playLoadingStep = 0; }

int TRVLoadingUI::Init(TOVEngine* engine, TOVApp* screenOwner)
{
    owner = screenOwner;
    canvas = engine ? engine->GetCanvas() : nullptr;
    if (canvas) screenRect = TOVRect(0, 0, canvas->GetWidth() - 1, canvas->GetHeight() - 1);
    const TOVString& dir = gameData->host.resourceDir;
    background = TOVRawImage::Create();
    if (background) background->LoadFmFile(dir + u"KR_loading_BG.img");
    pictures = TOVImgManager::Create();
    if (pictures) pictures->LoadFmFile(dir + u"LoadingPic.RPK");
    playScreen = TRVPlayUI::Create(gameData);
    // Taken after the pictures are loaded, so their loading time does not count towards
    // TIMEOUT_MS.
    startTime = TOVOSUtil::GetTimer();
    StartFade(TRVFADE_IN, FADE_IN_MS);
    state = STATE_FADING_IN;
    return 0;
}

TOVImage* TRVLoadingUI::Picture(int n) const { return pictures ? pictures->GetImage(n) : nullptr; }

void TRVLoadingUI::Render()
{
    if (canvas) {
        DrawAt(background, canvas, 0, 0);
        const int language = gameData->settings.language;
        TOVImage* caption = Picture(language == 2 ? PIC_CAPTION_2 : language == 3 ? PIC_CAPTION_3 : PIC_CAPTION);
        DrawAt(caption, canvas, (TOVCanvas::WIDTH - WidthOf(caption)) >> 1, CAPTION_Y);
        DrawBar();
    }
    ApplyFade();
}

void TRVLoadingUI::DrawBar()
{
    if (progress < 10) return;
    const int x0 = (TOVCanvas::WIDTH - BAR_WIDTH) >> 1;
    TOVImage* left = Picture(PIC_BAR_LEFT);
    TOVImage* body = Picture(PIC_BAR_BODY);
    TOVImage* right = Picture(PIC_BAR_RIGHT);
    DrawAt(left, canvas, x0, BAR_Y);
    const int c = WidthOf(left);
    if (progress <= PROGRESS_LOADED) {
        // Maps progress 10..90 onto the width between the caps, less one cap. With caps 4 wide, 22
        // gives 144 * 12 / 80 - 4 = 17 body columns and 90 gives 140; 11 gives -3, so the loop
        // draws none.
        const int n = ((BAR_WIDTH - 2 * c) * (progress - 10)) / 80 - c;
        for (int i = 0; i < n; ++i) DrawAt(body, canvas, x0 + c + i, BAR_Y);
        if (progress >= 15) DrawAt(right, canvas, x0 + c + n, BAR_Y);
        return;
    }
    // Reached with PROGRESS_FULL: the right cap now ends exactly at the bar's right edge.
    for (int i = 0; i < BAR_WIDTH - 2 * c; ++i) DrawAt(body, canvas, x0 + c + i, BAR_Y);
    DrawAt(right, canvas, x0 + BAR_WIDTH - WidthOf(right), BAR_Y);
}

int TRVLoadingUI::Update(int tick)
{
    // The calls below may release this screen, whose members are still read afterwards.
    const TOVHold hold(this);
    // Called once per tick, because the 1 that ends a fade is returned a single time.
    const int faded = UpdateFade();
    switch (state) {
    case STATE_FADING_IN:
        if (faded) state = STATE_LOADING;
        break;
    case STATE_LOADING:
        if (progress < PROGRESS_LOADED) {
            // One loading step per tick; the play screen reports to the application.
            if (!playScreen) break;
            if (playScreen->Init(gameData->host.engine, owner) != 0) {
                progress += PROGRESS_STEP;
                // Eight steps reach 88; a ninth gives 99 and is set back to 88, so the bar waits
                // there until Init returns 0.
                if (progress > PROGRESS_CAP + 1) progress = PROGRESS_CAP;
            } else {
                progress = PROGRESS_LOADED;
            }
            break;
        }
        if (playScreen) {
            // The play screen may be taken over (and this screen released) inside.
            TRVPlayUI* play = playScreen;
            // The local pointer is needed because TakePlayScreen may clear the member during this
            // call.
            const TOVHold playHold(play);
            play->Update(tick);
        }
        // Counted from Init but tested only after loading, so slow loading uses up part of the
        // time. The 64-bit difference cannot overflow.
        if (state == STATE_LOADING && static_cast<int64_t>(TOVOSUtil::GetTimer()) - startTime > TIMEOUT_MS) {
            state = STATE_FADING_OUT;
            StartFade(TRVFADE_OUT, FADE_OUT_MS);
        }
        break;
    case STATE_FADING_OUT:
        if (faded) {
            // Set before the call, so an Update reached from inside HandleMsg cannot report twice.
            state = STATE_REPORTED;
            if (owner) owner->HandleMsg(UIMSG_SCREEN_DONE, EXIT_PLAY);
        }
        break;
    default:
        break;
    }
    return 0;
}

TRVPlayUI* TRVLoadingUI::TakePlayScreen()
{
    // Being above PROGRESS_LOADED, this also keeps Update out of its loading branch.
    progress = PROGRESS_FULL;
    TRVPlayUI* play = playScreen;
    playScreen = nullptr;
    return play;
}

void TRVLoadingUI::Free()
{
    TRVScreen::Free();
    if (background) background->Release();
    background = nullptr;
    if (pictures) pictures->Release();
    pictures = nullptr;
    // A play screen never handed over goes with this screen.
    TRVPlayUI* play = playScreen;
    // Cleared before the release, so nothing that runs during it can still take the play screen.
    playScreen = nullptr;
    if (play) play->Release();
}
