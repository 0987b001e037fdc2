/*
 * Runs a timed overlay: Start begins a wait, each Update advances the tween and at most one stage
 * and sets the layer's alpha, and Draw composes the layer once the fade has begun. Hide ends it
 * from whatever stage it is in, and Start can run it again. The popup can exist without a layer,
 * in which case Update, Draw and Hide do nothing.
 */
#include "trvpopup.h"

#include <new>

#include "trvoverlaylayer.h"

TRVPopup* TRVPopup::Create(TOVCanvas* canvas, int width, int height)
{
    TRVPopup* popup = new (std::nothrow) TRVPopup();
    if (popup) popup->layer = TRVOverlayLayer::Create(width, height, canvas);
    return popup;
}

TRVPopup::~TRVPopup()
{
    if (layer) layer->Release();
}

void TRVPopup::Start()
{
    tween.Start(500);
    state = TRVPOPUP_WAIT;
}

void TRVPopup::NextStage(int nextState, int ms)
{
    tween.Stop();
    tween.Start(ms);
    state = nextState;
}

int TRVPopup::Update()
{
    if (!layer) return 0;
    int old = layer->GetAlpha();
    int done = tween.Update();
    int alpha = 0;
    switch (state) {
    case TRVPOPUP_WAIT:
        if (done) NextStage(TRVPOPUP_FADE1, 500);
        break;
    case TRVPOPUP_FADE1:
        if (done) {
            NextStage(TRVPOPUP_FADE2, 750);
            // The finishing tick returns this stage's end value, which is also where the next
            // stage begins, so the alpha does not drop to 0 for a tick.
            alpha = 150;
        } else {
            alpha = tween.Interpolate(0, 150);
        }
        break;
    case TRVPOPUP_FADE2:
        if (done) {
            NextStage(TRVPOPUP_SHOWN, 500);
            alpha = 255;
        } else {
            alpha = tween.Interpolate(150, 255);
        }
        break;
    case TRVPOPUP_SHOWN:
        alpha = 255;
        break;
    default:
        break;
    }
    if (alpha != old) layer->SetAlpha(alpha);
    return alpha;
}

void TRVPopup::Draw()
{
    if (layer && (state == TRVPOPUP_FADE1 || state == TRVPOPUP_FADE2 || state == TRVPOPUP_SHOWN)) layer->Compose();
}

void TRVPopup::Hide()
{
    if (!layer) return;
    layer->SetAlpha(0);
    tween.Stop();
    state = TRVPOPUP_HIDDEN;
}
