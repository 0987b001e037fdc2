/*
 * Implements a font whose mapped character codes are pictures. AddGlyph offers each code to the
 * ranges in order and opens a new range when none accepts it; GetCharInfo searches in the same
 * order and turns to the fallback font when no range holds the code. Colour and height come from
 * the fallback alone, and read as 0 without one.
 */
#include "trvglyphfont.h"

#include <new>

#include "tovimage.h"

TRVGlyphRange::~TRVGlyphRange()
{
    for (int i = 0; i < images.GetSize(); ++i)
        if (images[i]) images[i]->Release();
}

// Each slot takes its own reference on the image. From a range of 65 and 66 (first 65, count 2),
// code 64 goes in front and becomes first, 67 equals End() and is appended, 66 swaps its picture,
// and 70 is refused with 0.
int TRVGlyphRange::Accept(int code, TOVImage* image)
{
    if (first == -1) {
        first = code;
        count = 1;
        images.Add(1);
        images[0] = image;
    } else if (code == first - 1) {
        images.InsertAt(0, 1);
        images[0] = image;
        first = code;
        ++count;
    } else if (code == End()) {
        images[images.Add(1)] = image;
        ++count;
    } else if (Holds(code)) {
        TOVImage*& held = images[code - first];
        image->AddRef();
        if (held) held->Release();
        held = image;
        return 1;
    } else {
        return 0;
    }
    image->AddRef();
    return 1;
}

TRVGlyphFont* TRVGlyphFont::Create() { return new (std::nothrow) TRVGlyphFont(); }

void TRVGlyphFont::Free()
{
    if (fallback) fallback->Release();
    fallback = nullptr;
}

int TRVGlyphFont::SetFallbackFont(TOVFont* font)
{
    // The new reference first: setting the font already held must not free it.
    if (font) font->AddRef();
    if (fallback) fallback->Release();
    fallback = font;
    return 0;
}

int TRVGlyphFont::AddGlyph(int code, TOVImage* image)
{
    if (code < 0 || !image) return -1;
    // Ranges that come to touch are not merged: adding 5, 7 and then 6 leaves 5..6 and 7. Adding 7
    // again extends the first range, and GetCharInfo, which stops at the first match, then finds
    // the newer picture.
    for (int i = 0; i < ranges.GetSize(); ++i)
        if (ranges[i].Accept(code, image)) return 0;
    ranges[ranges.Add(1)].Accept(code, image);
    return 0;
}

int TRVGlyphFont::GetCharInfo(int code, TOVCharInfo* info)
{
    for (int i = 0; i < ranges.GetSize(); ++i) {
        const TRVGlyphRange& r = ranges[i];
        if (r.Holds(code)) {
            // The caller gets the image without a reference of its own, so the pointer is good
            // only while the range keeps that picture.
            TOVImage* image = r.images[code - r.first];
            info->image = image;
            info->pos = TOVPoint(0, 0);
            info->size = TOVPoint(image->width, image->height);
            return 0;
        }
    }
    return fallback ? fallback->GetCharInfo(code, info) : -1;
}

int TRVGlyphFont::SetStyle(int) { return 0; }
int TRVGlyphFont::SetSize(int) { return 0; }

int TRVGlyphFont::SetSpacing(int fallbackSpacing)
{
    if (fallback) fallback->SetSpacing(fallbackSpacing);
    return 0;
}

uint32_t TRVGlyphFont::SetColor(uint32_t c) { return fallback ? fallback->SetColor(c) : 0; }
uint32_t TRVGlyphFont::GetColor() { return fallback ? fallback->GetColor() : 0; }
int TRVGlyphFont::GetHeight() { return fallback ? fallback->GetHeight() : 0; }

int TRVGlyphFont::SetColorable(int flag)
{
    TOVFont::SetColorable(flag);
    return fallback ? fallback->SetColorable(flag) : 0;
}

int TRVGlyphFont::SetPad(const TOVPoint& p)
{
    TOVFont::SetPad(p);
    if (fallback) fallback->SetPad(p);
    return 0;
}
