#pragma once
#include <cstdint>

#include "tovcharinfo.h"
#include "tovioobject.h"
#include "tovpoint.h"

class TOVCanvas;

// A font: glyphs by character code, each an image region (GetCharInfo). Reference
// counted. Colours are RGB565. Subclasses (the module's glyph font) rely on this
// virtual layout, after the object base and TOVIoObject's SaveToFile, LoadFmFile:
//   SetStyle, SetSize, SetSpacing, GetCharInfo, SetColor, GetColor, GetHeight,
//   SetColorable, SetPad, GetPad, TextOut, GetTextExtent.
// TextOut and GetTextExtent take every glyph from the virtual GetCharInfo, so a
// subclass that maps codes to its own images is drawn and measured by them.
class TOV_API TOVFont : public TOVIoObject {
public:
    TOVFont() = default;
    ~TOVFont() override = default;

    // Style and size requests; this font has one style and one size: both return 0.
    virtual int SetStyle(int style);
    virtual int SetSize(int size);
    // Extra pixels after every glyph (added to the pad's x); returns 0.
    virtual int SetSpacing(int spacing);
    // Fills info for a character code: 0 when filled, nonzero when the font has no
    // such glyph (info is then untouched). Code -1 asks for the default cell: its size
    // is the cell every missing glyph, tab or grid line is measured with (no image).
    virtual int GetCharInfo(int code, TOVCharInfo* info);
    // Sets the text colour (RGB565); returns the colour it replaces.
    virtual uint32_t SetColor(uint32_t colour);
    virtual uint32_t GetColor();
    // Height of a line of text: the default cell's height, or 0.
    virtual int GetHeight();
    // 1: TextOut paints the glyphs' nonzero pixels in the font's colour; 0: it copies
    // the glyph pixels as they are (pictures keep their colours). Returns the old flag.
    virtual int SetColorable(int flag);
    // Extra space between glyphs (x) and between lines (y); may be negative. Returns 0.
    virtual int SetPad(const TOVPoint& pad);
    virtual TOVPoint GetPad();
    // Draws the text on the canvas with its top-left corner at (x, y), clipped by the
    // canvas. A code without a glyph advances by the default cell's width. Returns the
    // width drawn.
    virtual int TextOut(TOVCanvas* canvas, int x, int y, const TOVString& text);
    // Size of the text as TextOut draws it: the sum of the advances and pads between
    // glyphs, by the height of the default cell (or of the tallest glyph without one).
    virtual TOVPoint GetTextExtent(const TOVString& text);

    void Free() override {}
    void Releasei() override { delete this; }

protected:
    uint32_t colour = 0;
    int32_t colorable = 0;
    int32_t spacing = 0;
    TOVPoint pad;
};
