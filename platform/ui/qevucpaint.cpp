/*
 * Turns the windows' boxes, outlines and text into canvas calls. Callers give a position and a
 * size, which become rectangles with inclusive right and bottom edges. Missing canvases or fonts
 * and empty sizes are dropped here, so callers need not test for them. TextIn measures and places
 * text, then leaves the drawing to Text.
 */
#include "qevucpaint.h"

#include <algorithm>

#include "qevucclip.h"
#include "qevuctextwraper.h"
#include "qevucwin.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovpixel.h"

uint16_t QEVUCPaint::ToNative(uint32_t rgb)
{
    return TOVRgbToRgb565(rgb);
}

void QEVUCPaint::Fill(TOVCanvas* canvas, int x, int y, int w, int h, uint32_t rgb)
{
    if (!canvas || rgb == QEVCOLOR_NONE || w <= 0 || h <= 0) return;
    // Inclusive edges: x = 10 with w = 5 covers 10 to 14.
    canvas->FillRect(TOVRect(x, y, x + w - 1, y + h - 1), ToNative(rgb));
}

void QEVUCPaint::Blend(TOVCanvas* canvas, int x, int y, int w, int h, uint32_t rgb, int alpha)
{
    if (!canvas || rgb == QEVCOLOR_NONE || w <= 0 || h <= 0) return;
    canvas->BlendRect(TOVRect(x, y, x + w - 1, y + h - 1), rgb, alpha);
}

void QEVUCPaint::Frame(TOVCanvas* canvas, int x, int y, int w, int h, uint32_t rgb)
{
    // Needed besides the test in Fill: with h = 0 the horizontal edges would still be passed on as
    // lines one pixel high.
    if (w <= 0 || h <= 0) return;
    Fill(canvas, x, y, w, 1, rgb);
    Fill(canvas, x, y + h - 1, w, 1, rgb);
    Fill(canvas, x, y, 1, h, rgb);
    Fill(canvas, x + w - 1, y, 1, h, rgb);
}

void QEVUCPaint::Text(TOVCanvas* canvas, TOVFont* font, int x, int y, const TOVString& text, uint32_t rgb)
{
    if (!canvas || !font || rgb == QEVCOLOR_NONE || text.GetLength() == 0) return;
    uint32_t old = font->SetColor(ToNative(rgb));
    font->TextOut(canvas, x, y, text);
    font->SetColor(old);
}

TOVPoint QEVUCPaint::Extent(TOVFont* font, const TOVString& text)
{
    return font ? font->GetTextExtent(text) : TOVPoint(0, 0);
}

int QEVUCPaint::LineHeight(TOVFont* font)
{
    int h = font ? font->GetHeight() : 0;
    // Keeps the line step positive when there is no font or it reports no height.
    return h > 0 ? h : 12;
}

void QEVUCPaint::TextIn(TOVCanvas* canvas, TOVFont* font, const TOVRect& box, const TOVString& text, int mode,
                        uint32_t rgb)
{
    int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    if (!canvas || !font || w <= 0 || h <= 0 || text.GetLength() == 0) return;
    QEVUCClip clip(canvas, box.left, box.top, w, h);
    if (mode == QEVTEXT_WRAP || mode == QEVTEXT_WRAPLEFT) {
        TOVStrings lines;
        int n = QEVUCTextWraper::WrapTextToLines(font, text, lines, w);
        int lineH = LineHeight(font) + 1;
        // Two lines of step 13 in a height of 40 start 7 down. A block taller than the box starts
        // at its top, so the first lines stay readable.
        int y = box.top + std::max(0, (h - n * lineH) / 2);
        for (int i = 0; i < n; ++i, y += lineH) {
            int x = box.left;
            if (mode == QEVTEXT_WRAP) x += (w - Extent(font, lines[i]).x) / 2;
            Text(canvas, font, x, y, lines[i], rgb);
        }
        return;
    }
    TOVPoint ext = Extent(font, text);
    int x = box.left;
    // Text wider than the box gets a negative offset here and loses both ends to the clip; in
    // right mode it loses its beginning.
    if (mode == QEVTEXT_CENTER) x += (w - ext.x) / 2;
    if (mode == QEVTEXT_RIGHT) x += w - ext.x;
    Text(canvas, font, x, box.top + (h - ext.y) / 2, text, rgb);
}
