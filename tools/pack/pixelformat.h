#pragma once
#include <cstdint>

#include "pngimage.h"
#include "tovpixel.h"

// Conversions between 8-bit RGBA and the platform's 16-bit pixels, rounding to the
// nearest level (tovpixel.h).
class PixelFormat {
public:
    static constexpr int32_t RGB565 = 16;
    static constexpr int32_t ARGB4444 = 128;

    // Opaque RGB565. Pixel 0 is transparent when drawn, so an opaque colour that
    // would become 0 is written as 0x0020, the darkest colour that is not 0.
    static uint16_t ToRgb565(Rgba p)
    {
        uint16_t v = TOVRgb888ToRgb565(p.r, p.g, p.b);
        return v ? v : 0x0020;
    }
    // RGB565 of a picture with transparency: 0 for a transparent pixel.
    static uint16_t ToRgb565Keyed(Rgba p) { return p.a ? ToRgb565(p) : 0; }
    // ARGB4444; a pixel whose alpha rounds to 0 is written as 0.
    static uint16_t ToArgb4444(Rgba p)
    {
        uint16_t v = TOVArgb8888ToArgb4444(p.a, p.r, p.g, p.b);
        return v >> 12 ? v : 0;
    }

    static Rgba FromRgb565(uint16_t v)
    {
        return Rgba{Expand(v >> 11 & 31, 31), Expand(v >> 5 & 63, 63), Expand(v & 31, 31), 255};
    }
    static Rgba FromArgb4444(uint16_t v)
    {
        return Rgba{Expand(v >> 8 & 15, 15), Expand(v >> 4 & 15, 15), Expand(v & 15, 15), Expand(v >> 12 & 15, 15)};
    }

private:
    static uint8_t Expand(uint32_t v, uint32_t max) { return static_cast<uint8_t>(TOVScaleChannel(v, max, 255)); }
};
