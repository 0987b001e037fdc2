#pragma once
#include <cstdint>

#include "pngimage.h"

// Conversions between 8-bit RGBA and the platform's 16-bit pixels, rounding to the
// nearest level.
class PixelFormat {
public:
    enum : int32_t { RGB565 = 16, ARGB4444 = 128 };

    // Opaque RGB565. Pixel 0 is transparent when drawn, so an opaque colour that
    // would become 0 is written as 0x0020, the darkest colour that is not 0.
    static uint16_t ToRgb565(Rgba p)
    {
        uint16_t v = static_cast<uint16_t>(Scale(p.r, 31) << 11 | Scale(p.g, 63) << 5 | Scale(p.b, 31));
        return v ? v : 0x0020;
    }
    // RGB565 of a picture with transparency: 0 for a transparent pixel.
    static uint16_t ToRgb565Keyed(Rgba p) { return p.a ? ToRgb565(p) : 0; }
    // ARGB4444; a pixel whose alpha rounds to 0 is written as 0.
    static uint16_t ToArgb4444(Rgba p)
    {
        uint32_t a = Scale(p.a, 15);
        if (a == 0) return 0;
        return static_cast<uint16_t>(a << 12 | Scale(p.r, 15) << 8 | Scale(p.g, 15) << 4 | Scale(p.b, 15));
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
    static uint32_t Scale(uint8_t v, uint32_t max) { return (v * max + 127) / 255; }
    static uint8_t Expand(uint32_t v, uint32_t max) { return static_cast<uint8_t>((v * 255 + max / 2) / max); }
};
