#pragma once
#include <cstdint>

#include "tovpoint.h"
#include "tovrect.h"
#include "tovstring.h"

class TOVCanvas;
class TOVFont;

// Drawing steps the windows share. Colours are 0xRRGGBB; QEVCOLOR_NONE draws nothing.
// Every step goes through the canvas, which clips.
class QEVUCPaint {
public:
    static uint16_t ToNative(uint32_t rgb);
    // A w x h box at (x, y).
    static void Fill(TOVCanvas* canvas, int x, int y, int w, int h, uint32_t rgb);
    // The same blended over what is there: alpha 0 (nothing) .. 255 (opaque).
    static void Blend(TOVCanvas* canvas, int x, int y, int w, int h, uint32_t rgb, int alpha);
    // A one-pixel outline of the box.
    static void Frame(TOVCanvas* canvas, int x, int y, int w, int h, uint32_t rgb);
    // Text in the font and colour at (x, y); the font's own colour stays as it was.
    static void Text(TOVCanvas* canvas, TOVFont* font, int x, int y, const TOVString& text, uint32_t rgb);
    static TOVPoint Extent(TOVFont* font, const TOVString& text);
    static int LineHeight(TOVFont* font);
    // Text placed in the box by a QEVTEXT_ mode, clipped to the box.
    static void TextIn(TOVCanvas* canvas, TOVFont* font, const TOVRect& box, const TOVString& text, int mode,
                       uint32_t rgb);
};
