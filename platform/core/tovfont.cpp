/*
 * Measures and draws text one UTF-16 unit at a time from the glyphs GetCharInfo reports. Both go
 * through the same layout walk, so the measured width is also the drawn one. Code -1 asks for the
 * font's cell, whose width stands in for missing glyphs and whose height is the line height.
 * GetCharInfo here fails for each code, which counts as a missing glyph.
 */
#include "tovfont.h"

#include "tovcanvas.h"

int TOVFont::SetStyle(int style)
{
    (void)style;
    return 0;
}

int TOVFont::SetSize(int size)
{
    (void)size;
    return 0;
}

int TOVFont::SetSpacing(int value)
{
    spacing = value;
    return 0;
}

int TOVFont::GetCharInfo(int code, TOVCharInfo* info)
{
    (void)code;
    (void)info;
    return -1;
}

// The previous colour is returned so a caller can put it back.
uint32_t TOVFont::SetColor(uint32_t value)
{
    uint32_t old = colour;
    colour = value;
    return old;
}

uint32_t TOVFont::GetColor() { return colour; }

int TOVFont::GetHeight()
{
    TOVCharInfo cell;
    return GetCharInfo(-1, &cell) == 0 ? cell.size.y : 0;
}

int TOVFont::SetColorable(int flag)
{
    int old = colorable;
    colorable = flag ? 1 : 0;
    return old;
}

int TOVFont::SetPad(const TOVPoint& value)
{
    pad = value;
    return 0;
}

TOVPoint TOVFont::GetPad() { return pad; }

namespace {

// Walks the glyphs of a text as TextOut places them: visit(x, info or 0) with the
// glyph's left edge relative to the start. Returns the width of the whole text.
template <class Visit>
int64_t Layout(TOVFont& font, const TOVString& text, int64_t gap, int64_t cellWidth, Visit visit)
{
    int64_t x = 0;
    const char16_t* s = text.GetBuffer();
    int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        TOVCharInfo g;
        bool found = font.GetCharInfo(s[i], &g) == 0;
        visit(x, found ? &g : nullptr);
        x += found ? g.size.x : cellWidth;
        // The gap lies between characters and not after the last: three glyphs 10 wide with a gap
        // of 2 take 34.
        if (i + 1 < n) x += gap;
    }
    // A negative gap can pull the sum below zero.
    return x < 0 ? 0 : x;
}

}  // namespace

TOVPoint TOVFont::GetTextExtent(const TOVString& text)
{
    TOVCharInfo cell;
    bool hasCell = GetCharInfo(-1, &cell) == 0;
    int32_t tallest = 0;
    int64_t w = Layout(*this, text, static_cast<int64_t>(pad.x) + spacing, hasCell ? cell.size.x : 0,
                       [&](int64_t, const TOVCharInfo* g) {
                           if (g && g->size.y > tallest) tallest = g->size.y;
                       });
    if (w > INT32_MAX) w = INT32_MAX;
    // Without a cell the tallest glyph met sets the height, so empty text is then 0 high.
    return TOVPoint(static_cast<int32_t>(w), hasCell ? cell.size.y : tallest);
}

int TOVFont::TextOut(TOVCanvas* canvas, int x, int y, const TOVString& text)
{
    if (!canvas) return 0;
    TOVCharInfo cell;
    bool hasCell = GetCharInfo(-1, &cell) == 0;
    uint16_t ink = static_cast<uint16_t>(GetColor());
    int paint = colorable;
    int64_t w = Layout(*this, text, static_cast<int64_t>(pad.x) + spacing, hasCell ? cell.size.x : 0,
                       [&](int64_t at, const TOVCharInfo* g) {
                           int64_t gx = x + at;
                           // A glyph whose position does not fit an int is left out but still
                           // counts in the width.
                           if (g && g->image && gx > INT32_MIN && gx < INT32_MAX)
                               canvas->DrawImageRect(g->image, static_cast<int>(gx), y, g->pos.x, g->pos.y, g->size.x,
                                                     g->size.y, paint, ink);
                       });
    return w > INT32_MAX ? INT32_MAX : static_cast<int>(w);
}
