#include "trvstatuspanel.h"

#include "tovcanvas.h"
#include "tovcanvasstate.h"
#include "tovfont.h"
#include "tovimgmanager.h"
#include "tovosutil.h"
#include "trvgamedata.h"
#include "trvoverlaylayer.h"
#include "trvpopup.h"

namespace {

const int PANEL_AREA_HEIGHT = TOVCanvas::HEIGHT;

// Row i of a graph holds i + 1 units, the rows stacked 5 pixels apart upwards.
void DrawBars(TRVOverlayLayer* layer, TOVImage* unit, int left, int bottom, int level)
{
    for (int i = 0; i < level; ++i)
        for (int j = 0; j <= i; ++j) layer->DrawSprite(left + 3 * j, bottom - 5 * i, unit);
}

// The text in the font, drawn so that it ends at x right.
void DrawRightAligned(TRVOverlayLayer* layer, TOVCanvas* canvas, TOVFont* font, int right, int y, const TOVString& text)
{
    if (!font) return;
    canvas->SetFont(font);
    layer->DrawText(right - canvas->GetTextExtent(text).x, y, text);
}

}  // namespace

void TRVStatusPanel::DrawLayout()
{
    TRVPopup* popup = gameData.resources.popup;
    TOVImgManager* extraImages = gameData.resources.extraImages;
    TRVOverlayLayer* layer = popup ? popup->GetLayer() : nullptr;
    TOVImage* background = extraImages ? extraImages->GetImage(0) : nullptr;
    TOVImage* unit = extraImages ? extraImages->GetImage(1) : nullptr;
    if (!layer || !background || !unit) return;

    layer->Clear();
    const int x = TOVCanvas::WIDTH / 2 - background->width / 2;
    const int y = (PANEL_AREA_HEIGHT - background->height) / 2 - 20;
    unit->pixelFormat = TOVIMGFMT_ARGB4444;  // the layer draws sprites of this format only
    layer->DrawSprite(x, y, background);
    DrawBars(layer, unit, x + 45, y + 82, popup->GetLeftLevel());
    DrawBars(layer, unit, x + 99, y + 82, popup->GetRightLevel());

    TOVCanvas* canvas = gameData.host.canvas;
    if (!canvas) return;
    TOVFont* const* fonts = gameData.resources.fonts;
    TOVDATETIME now;
    TOVOSUtil::LocalDateTime(&now);
    const TOVCanvasState saved(canvas);  // our fonts and white come off the canvas again
    canvas->SetColor(0xFFFFFF);
    // Each text needs its own font; the host counts the day from 0.
    DrawRightAligned(layer, canvas, fonts[FONT_STATUS_DATE], x + 122, y + 12,
                     TOVString::Format(u"%d-%02d-%02d", now.year, now.month, now.day + 1));
    DrawRightAligned(layer, canvas, fonts[FONT_STATUS_TIME], x + 124, y + 25,
                     TOVString::Format(u"%02d:%02d:%02d", now.hour, now.minute, now.second));
}

int TRVStatusPanel::Show()
{
    TRVPopup* popup = gameData.resources.popup;
    if (!popup) return 0;
    DrawLayout();
    popup->Start();
    return 0;
}

void TRVStatusPanel::Hide()
{
    if (gameData.resources.popup) gameData.resources.popup->Hide();
}

int TRVStatusPanel::Update()
{
    TRVPopup* popup = gameData.resources.popup;
    if (!popup) return 0;
    popup->Update();
    const int state = popup->GetState();
    if (state == TRVPOPUP_IDLE || state == TRVPOPUP_HIDDEN) return 0;
    // Redrawn every frame so that the clock runs while the panel shows.
    DrawLayout();
    return 0;
}

void TRVStatusPanel::Draw()
{
    if (gameData.resources.popup) gameData.resources.popup->Draw();
}
